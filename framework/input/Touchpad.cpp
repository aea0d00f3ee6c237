/*
 * Records what the canvas callbacks report and hands it out when SmartInput's update asks. The
 * drag flag and the movement are used up by that read, so a second reader in the same frame would
 * get false and 0.
 */
#include "framework/input/Touchpad.hpp"

namespace Pellum::UI {

void Touchpad::OnPointerDown(const ::UI::PointerEventData&) {
    isPointerDown = true;
    currentDelta = {0, 0};
}

void Touchpad::OnDrag(const ::UI::PointerEventData& data) {
    isDraging = true;
    currentDelta = data.delta;
}

void Touchpad::OnPointerUp(const ::UI::PointerEventData&) {
    isPointerDown = false;
    currentDelta = {0, 0};
}

bool Touchpad::IsDraging() {
    if (!isDraging) return false;
    isDraging = false;
    return true;
}

float Touchpad::GetHorizontal() {
    // A delta of 5 with sensitivity 2 reads 10 once, then 0 while `currentDelta` stays 5.
    const float result = previousDelta.x == currentDelta.x ? 0.0f : currentDelta.x;
    previousDelta.x = currentDelta.x;
    return result * horizontalSensitivity;
}

float Touchpad::GetVertical() {
    const float result = previousDelta.y == currentDelta.y ? 0.0f : currentDelta.y;
    previousDelta.y = currentDelta.y;
    return result * verticalSensitivity;
}

}  // namespace Pellum::UI
