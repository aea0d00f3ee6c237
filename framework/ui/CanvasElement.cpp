/*
 * Switches a screen on and off by its object's active flag and runs the four hooks around that.
 * Show and Hide run the starting hook at once and leave the finishing hook to a timer, while the
 * instant forms run both within the call. Each switch cancels both timers first, so a finishing
 * hook from an earlier switch cannot fire late.
 */
#include "framework/ui/CanvasElement.hpp"

#include "framework/camera/StateMachineCamera.hpp"
#include "framework/ui/CanvasManager.hpp"

namespace Pellum::UI {

bool CanvasElement::IsShown() const {
    return GetGameObject().IsActiveSelf();
}

void CanvasElement::Show() {
    if (IsShown()) return;
    StopTimers();
    Activate();
    OnStartShowing();
    showCoroutine = StartRoutine(DelayCoroutine(
        showTime, [this] { OnFinishShowing(); }, true));
}

void CanvasElement::Hide() {
    if (!IsShown()) return;
    // Hiding before showTime has passed drops the pending OnFinishShowing. A screen still hiding
    // counts as shown, so a repeated Hide starts over: with a hideTime of 0.5, calls at 0 and 0.3
    // s deactivate it at 0.8 s.
    StopTimers();
    OnStartHiding();
    hideCoroutine = StartRoutine(DelayCoroutine(
        hideTime,
        [this] {
            OnFinishHiding();
            // Comes last, so OnFinishHiding still finds the object active.
            Deactivate();
        },
        true));
}

void CanvasElement::InstantShow() {
    if (IsShown()) return;
    StopTimers();
    Activate();
    OnStartShowing();
    OnFinishShowing();
}

void CanvasElement::InstantHide() {
    if (!IsShown()) return;
    StopTimers();
    OnStartHiding();
    OnFinishHiding();
    Deactivate();
}

void CanvasElement::StopShowCoroutine() {
    if (showCoroutine != 0) StopRoutine(showCoroutine);
    showCoroutine = 0;
}

void CanvasElement::StopHideCoroutine() {
    if (hideCoroutine != 0) StopRoutine(hideCoroutine);
    hideCoroutine = 0;
}

void CanvasElement::StopTimers() {
    StopShowCoroutine();
    StopHideCoroutine();
}

Engine::Vec3 CanvasElement::GetRectWorldSpacePositionFromWorldSpacePoint(Engine::Vec3 position) {
    return GetRectWorldSpacePositionFromWorldSpacePoint(*Core::StateMachineCamera::GetCamera(), position);
}

Engine::Vec3 CanvasElement::GetRectWorldSpacePositionFromWorldSpacePoint(const Render::Camera& camera,
                                                                         Engine::Vec3 position) {
    return canvasManager->GetRectWorldSpacePositionFromWorldSpacePoint(camera, position);
}

void CanvasElement::OnCreate() {
    // The position conversions go through this reference, so an override that skips the base hook
    // leaves them without a manager.
    canvasManager = GetGameObject().GetComponentInParent<CanvasManager>();
}

}  // namespace Pellum::UI
