/*
 * Samples the recorder's trail and moves the object onto the sampled pose, or part of the way
 * there when smoothing is on.
 */
#include "framework/utils/PathFollower.hpp"

#include "platform/engine/Transform.hpp"

namespace Pellum::Utils {

void PathFollower::FollowIfNeeded(float deltaTime) {
    if (follow && pathRecorder) Follow(deltaTime);
}

// Does not look at the follow flag, so a direct call moves the object even after StopFollow.
void PathFollower::Follow(float deltaTime) {
    PathRecorder* recorder = pathRecorder.Get();
    if (!recorder) return;
    const BasePoint target = recorder->EvaluateState(offset);
    Engine::Transform& transform = GetTransform();
    if (useLerp) {
        // With lerp 10 and a step of 0.02 s, t is 0.2; the clamp keeps a long frame from
        // overshooting.
        const float t = Engine::Math::Clamp01(lerp * deltaTime);
        transform.SetPosition(transform.GetPosition() + (target.position - transform.GetPosition()) * t);
        transform.SetRotation(Engine::Math::NLerp(transform.GetRotation(), target.rotation, t));
    } else {
        transform.SetPosition(target.position);
        transform.SetRotation(target.rotation);
    }
}

}  // namespace Pellum::Utils
