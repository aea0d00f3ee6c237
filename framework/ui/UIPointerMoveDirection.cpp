/*
 * Filters drag movements into a direction shared by all instances.
 */
#include "framework/ui/UIPointerMoveDirection.hpp"

namespace Pellum::Utils {

Engine::Vec2 UIPointerMoveDirection::GetPointerMoveDirection() {
    const float length = glm::length(delta);
    // Dividing a zero vector by its length would give NaN.
    return length > 0 ? delta / length : Engine::Vec2(0);
}

void UIPointerMoveDirection::OnDrag(const ::UI::PointerEventData& data) {
    const Engine::Vec2 movement = data.delta;
    // With a threshold of 5, two drags of (3, 0) add up to (6, 0), which a third small drag
    // publishes.
    if (glm::length(movement) > threshold) {
        delta = movement + thresholdDelta;
        thresholdDelta = {0, 0};
    } else if (glm::length(thresholdDelta) > threshold) {
        delta = thresholdDelta;
        thresholdDelta = {0, 0};
    } else {
        thresholdDelta += movement;
    }
}

}  // namespace Pellum::Utils
