/*
 * Turns pointer callbacks into two steering axes. The callbacks record a start and a current
 * position in pixels, OnDragMoved may shift the start, and UpdateVisual then places the base and
 * the stick. FixedJoystick reads its axes back from the placed visuals, whereas FollowJoystick
 * computes them from the pixel positions and steers without visuals too.
 */
#include "framework/ui/Joysticks.hpp"

#include <algorithm>

#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RectTransformUtility.hpp"

namespace Pellum::UI {

// ---- Joystick ----

bool Joystick::IsDraging() {
    // Reading clears the flag, so only the first caller after a drag sees it; a second reader in
    // the same frame gets false.
    if (!isDraging) return false;
    isDraging = false;
    return true;
}

void Joystick::OnEnable() {
    SmartInput::OnEnable();
    if (showVisualWhenTouch) HideVisual();
}

void Joystick::OnPointerDown(const ::UI::PointerEventData& data) {
    isPointerDown = true;
    startPositionPixels = data.position;
    currentPositionPixels = data.position;
    UpdateVisual();
    if (showVisualWhenTouch) ShowVisual();
}

void Joystick::OnDrag(const ::UI::PointerEventData& data) {
    isDraging = true;
    currentPositionPixels = data.position;
    // The start has to move before the visuals are placed, or the base would be drawn at its old
    // position.
    OnDragMoved();
    UpdateVisual();
}

void Joystick::OnPointerUp(const ::UI::PointerEventData&) {
    isPointerDown = false;
    // Bringing the current position back to the start makes both axes read zero after release.
    currentPositionPixels = startPositionPixels;
    UpdateVisual();
    if (showVisualWhenTouch) HideVisual();
}

void Joystick::HideVisual() {
    if (joystickBase) joystickBase->Deactivate();
    if (joystickStick) joystickStick->Deactivate();
}

void Joystick::ShowVisual() {
    if (joystickBase) joystickBase->Activate();
    if (joystickStick) joystickStick->Activate();
}

Engine::Vec2 Joystick::GetRectPosition(Engine::Vec2 screenPoint) {
    Engine::Vec2 local(0);
    ::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, local);
    return local;
}

// ---- FixedJoystick ----

void FixedJoystick::UpdateVisual() {
    const Engine::Vec2 start = GetRectPosition(startPositionPixels);
    Engine::Vec2 current = GetRectPosition(currentPositionPixels);
    // With a radius of 100, an offset of (300, 400) is cut to (60, 80), which GetAxis reads as 0.6
    // and 0.8.
    if (glm::distance(start, current) > maxValueInRect) {
        current = start + glm::normalize(current - start) * maxValueInRect;
    }
    if (joystickBase) joystickBase->SetAnchoredPosition(start);
    if (joystickStick) joystickStick->SetAnchoredPosition(current);
}

float FixedJoystick::GetAxis(int axis) {
    // Without visuals or a radius there is no stick to read.
    if (!joystickBase || !joystickStick || maxValueInRect <= 0) return 0;
    return (joystickStick->GetAnchoredPosition()[axis] - joystickBase->GetAnchoredPosition()[axis]) /
           maxValueInRect;
}

float FixedJoystick::GetHorizontal() {
    return GetAxis(0);
}
float FixedJoystick::GetVertical() {
    return GetAxis(1);
}

// ---- FollowJoystick ----

void FollowJoystick::OnDragMoved() {
    // With a radius of 100, a start at x = 0 and the finger at x = 250, the start moves to x =
    // 150. The finger is then exactly one radius away, so moving it back lowers the axis at once.
    if (glm::distance(currentPositionPixels, startPositionPixels) > maxValueInPixels) {
        startPositionPixels = currentPositionPixels +
                              glm::normalize(startPositionPixels - currentPositionPixels) * maxValueInPixels;
    }
}

void FollowJoystick::UpdateVisual() {
    if (joystickBase) joystickBase->SetAnchoredPosition(GetRectPosition(startPositionPixels));
    if (joystickStick) joystickStick->SetAnchoredPosition(GetRectPosition(currentPositionPixels));
}

float FollowJoystick::GetAxis(int axis) const {
    if (maxValueInPixels <= 0) return 0;
    // OnDragMoved already holds the distance to the radius during a drag, so there the clamp only
    // trims rounding.
    return std::clamp((currentPositionPixels[axis] - startPositionPixels[axis]) / maxValueInPixels, -1.0f,
                      1.0f);
}

float FollowJoystick::GetHorizontal() {
    return GetAxis(0);
}
float FollowJoystick::GetVertical() {
    return GetAxis(1);
}

}  // namespace Pellum::UI
