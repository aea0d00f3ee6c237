#pragma once

namespace Pellum::DevPanel {

// Registers the developer tools with the asset loader: DevPanelManager (isDebugPanelActive),
// DevPanelHideable (isNeedActivationAfterPause), DevPanel (showTime, hideTime, pauseGameButton,
// resumeGameButton, buttonsInRow, offset, levelButtonTemplate, levelButtonScrollView),
// DevPanelLevelButton (infoText, level), BuildNumber and FPSDisplay (color); and the panel's click
// methods OnClose, OnPauseGame and OnResumeGame. Runs once; later calls do nothing.
void RegisterDevPanelTypes();

}  // namespace Pellum::DevPanel
