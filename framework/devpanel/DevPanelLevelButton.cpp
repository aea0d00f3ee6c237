/*
 * Stores a level index handed in by the panel and, on a click, passes it to DevPanelManager before
 * asking the panel to close.
 */
#include "framework/devpanel/DevPanelLevelButton.hpp"

#include <string>

#include "framework/core/Events.hpp"
#include "framework/devpanel/DevPanelManager.hpp"

namespace Pellum::DevPanel::UI {

void DevPanelLevelButton::SetLevel(int levelIndex) {
    level = levelIndex;
    // Index 0 reads "Level 1"; without a label the index is still stored.
    if (::UI::Text* text = infoText.Get()) text->SetText("Level " + std::to_string(levelIndex + 1));
}

void DevPanelLevelButton::OnPointerClick(const ::UI::PointerEventData&) {
    DevPanelManager::SelectLevel(level);
    Events::RequestDebugPanelHide.Call();
}

}  // namespace Pellum::DevPanel::UI
