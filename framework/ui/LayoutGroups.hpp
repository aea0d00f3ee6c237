#pragma once
// A row of interface items placed side by side by their preferred widths, without the engine's
// automatic layout: whoever changes an item's text calls UpdateLayout afterwards.
#include <vector>

#include "framework/core/Base.hpp"
#include "platform/engine/Object.hpp"

namespace Pellum::UI {

class IBaseLayoutGroup : public Core::Base {
public:
    enum class Align { Left = 0, Center = 1, Right = 2 };

    float spacing = 0;
    Align align = Align::Center;
    std::vector<Engine::Ref<Core::Base>> elements;  // left to right

    virtual void UpdateLayout() = 0;
};

// Items keep their y; their pivots are expected at their horizontal centres. A centred row spans
// -W/2..W/2 around the group's origin, a left row starts there and a right row ends there.
class BaseHorizontalLayoutGroup : public IBaseLayoutGroup {
public:
    // The items' preferred widths plus the gaps between them.
    float GetTotalWidth();
    // The row's total width, so that rows can nest.
    float GetPreferredWidth() override;

    void UpdateLayout() override;
    void UpdateLayotAlignLeft();
    void UpdateLayotAlignCenter();
    void UpdateLayotAlignRight();

private:
    void LayoutFrom(float start);
};

}  // namespace Pellum::UI
