/*
 * Hides the object on one event and shows it again on another, with a flag carrying the memory
 * between them.
 */
#include "framework/devpanel/DevPanelHideable.hpp"

#include "framework/core/Events.hpp"

namespace Pellum::DevPanel {

void DevPanelHideable::OnSubscribe() {
    subscriptions.Add(Events::DebugPanelRequestPause, this, &DevPanelHideable::OnDebugPanelRequestPause);
    subscriptions.Add(Events::DebugPanelRequestResume, this, &DevPanelHideable::OnDebugPanelRequestResume);
}

void DevPanelHideable::OnDebugPanelRequestPause() {
    // A second pause finds the object already inactive and leaves here, so the flag from the first
    // survives.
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
