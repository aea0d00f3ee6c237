/*
 * Samples the angle between an up axis and a chosen axis, with wasNearFlip as a latch so that one
 * stay near the axis raises semiFlipsCount once.
 */
#include "framework/utils/FlipCounter.hpp"

#include "platform/engine/Transform.hpp"

namespace Pellum::Utils {

void FlipCounter::StartCount() {
    counting = true;
    wasNearFlip = true;
    Check();
}

void FlipCounter::OnTick(float) {
    if (counting) Check();
}

bool FlipCounter::IsNearFlip() const {
    // A zero axis has no direction to be near.
    if (!root || glm::dot(loopDirectionChecker, loopDirectionChecker) == 0) return false;
    const Engine::Vec3 up = root->GetTransform().GetUp();
    return Engine::Math::Angle(up, loopDirectionChecker) < angleThreshold ||
           Engine::Math::Angle(up, -loopDirectionChecker) < angleThreshold;
}

void FlipCounter::Check() {
    if (!IsNearFlip()) {
        wasNearFlip = false;
        return;
    }
    // With a threshold of 20, successive angles of 10, 90, 165 and 170 degrees count once, at 165:
    // the latch clears at 90 and holds at 170.
    if (wasNearFlip) return;
    wasNearFlip = true;
    ++semiFlipsCount;
    if (onFlipCountChanged) onFlipCountChanged();
}

}  // namespace Pellum::Utils
