#pragma once
// Shows the level number each time it is enabled, so a screen that holds it shows the current level
// whenever the screen comes up.
#include "framework/core/Base.hpp"
#include "platform/engine/Object.hpp"

namespace UI {
class Text;
}

namespace Vossary::UI {

class LevelText : public Pellum::Core::Base {
public:
    bool withLevelPrefix = true;

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    Engine::Ref<::UI::Text> text;  // the label on the same object
};

}  // namespace Vossary::UI
