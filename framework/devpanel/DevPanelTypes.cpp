/*
 * Describes the developer tools to the engine's type registry, so that components can be built
 * from assets by class name, have the listed fields filled and have their click handlers found by
 * text. Members that aren't listed, such as the button list of DevPanel, get their values from
 * code at run time.
 */
#include "framework/devpanel/DevPanelTypes.hpp"

#include "framework/devpanel/BuildNumber.hpp"
#include "framework/devpanel/DevPanel.hpp"
#include "framework/devpanel/DevPanelHideable.hpp"
#include "framework/devpanel/DevPanelLevelButton.hpp"
#include "framework/devpanel/DevPanelManager.hpp"
#include "framework/devpanel/FPSDisplay.hpp"
#include "framework/ui/ScreenTypes.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Pellum::DevPanel {

void RegisterDevPanelTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work, so that a repeated call, even one made from within, returns at once.
    registered = true;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    registry.Component<DevPanelManager>("DevPanelManager")
        .Field("isDebugPanelActive", &DevPanelManager::isDebugPanelActive);
    registry.Component<DevPanelHideable>("DevPanelHideable")
        .Field("isNeedActivationAfterPause", &DevPanelHideable::isNeedActivationAfterPause);

    using UI::DevPanel;
    using UI::DevPanelLevelButton;
    auto panel = registry.Component<DevPanel>("DevPanel");
    // The shared canvas fields are added first, and the same chain goes on with the panel's own.
    Pellum::UI::AddCanvasElementFields(panel)
        .Field("pauseGameButton", &DevPanel::pauseGameButton)
        .Field("resumeGameButton", &DevPanel::resumeGameButton)
        .Field("buttonsInRow", &DevPanel::buttonsInRow)
        .Field("offset", &DevPanel::offset)
        .Field("levelButtonTemplate", &DevPanel::levelButtonTemplate)
        .Field("levelButtonScrollView", &DevPanel::levelButtonScrollView);
    // The handlers are found by these strings, so changing one here cuts off a button whose asset
    // names the old one.
    Pellum::UI::ClickMethods::Register<DevPanel>("OnClose", &DevPanel::OnClose);
    Pellum::UI::ClickMethods::Register<DevPanel>("OnPauseGame", &DevPanel::OnPauseGame);
    Pellum::UI::ClickMethods::Register<DevPanel>("OnResumeGame", &DevPanel::OnResumeGame);
    registry.Component<DevPanelLevelButton>("DevPanelLevelButton")
        .Field("infoText", &DevPanelLevelButton::infoText)
        .Field("level", &DevPanelLevelButton::level);

    registry.Component<DebugPanel::UI::BuildNumber>("BuildNumber");
    registry.Component<Utils::FPSDisplay>("FPSDisplay").Field("color", &Utils::FPSDisplay::color);
}

}  // namespace Pellum::DevPanel
