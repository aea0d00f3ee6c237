#pragma once
// One button of the developer panel: a click plays its level.
#include "framework/core/Base.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/Text.hpp"

namespace Pellum::DevPanel::UI {

class DevPanelLevelButton : public Core::Base, public ::UI::IPointerClickHandler {
public:
    Engine::Ref<::UI::Text> infoText;
    int level = 0;  // 0-based index of the level it selects

    // Labels the button "Level N" with the 1-based number.
    void SetLevel(int levelIndex);
    void OnPointerClick(const ::UI::PointerEventData& eventData) override;
};

}  // namespace Pellum::DevPanel::UI
