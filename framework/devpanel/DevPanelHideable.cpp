#include "framework/devpanel/DevPanelHideable.hpp"

#include "framework/core/Events.hpp"

namespace Pellum::DevPanel {

void DevPanelHideable::OnSubscribe() {
    Events::DebugPanelRequestPause += Handler(this, &DevPanelHideable::OnDebugPanelRequestPause);
    Events::DebugPanelRequestResume += Handler(this, &DevPanelHideable::OnDebugPanelRequestResume);
}

DevPanelHideable::~DevPanelHideable() {
    Events::DebugPanelRequestPause -= Handler(this, &DevPanelHideable::OnDebugPanelRequestPause);
    Events::DebugPanelRequestResume -= Handler(this, &DevPanelHideable::OnDebugPanelRequestResume);
}

void DevPanelHideable::OnDebugPanelRequestPause() {
    if (!GetGameObject().IsActiveSelf()) return;
    isNeedActivationAfterPause = true;
    Deactivate();
}

void DevPanelHideable::OnDebugPanelRequestResume() {
    if (!isNeedActivationAfterPause) return;
    isNeedActivationAfterPause = false;
    Activate();
}

}  // namespace Pellum::DevPanel
