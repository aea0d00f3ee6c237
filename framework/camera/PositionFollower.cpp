/*
 * Moves the object toward its target's world position. All three engine callbacks go through one
 * phase check, so a follower moves in just one of them.
 */
#include "framework/camera/PositionFollower.hpp"

#include "platform/engine/Runtime.hpp"
#include "platform/engine/Transform.hpp"

namespace Pellum::Utils {

void PositionFollower::Update() {
    FollowIn(Tweening::UpdatePhase::Normal);
}
void PositionFollower::LateUpdate() {
    FollowIn(Tweening::UpdatePhase::Late);
}
// Inside a physics step the engine's frame time is the step length.
void PositionFollower::FixedUpdate() {
    FollowIn(Tweening::UpdatePhase::Fixed);
}

void PositionFollower::FollowIn(Tweening::UpdatePhase phase) {
    // Manual matches none of the three phases passed in, which leaves such a follower to direct
    // calls of Follow.
    if (updateType == phase) Follow(Engine::GetTime().deltaTime);
}

void PositionFollower::Follow(float deltaTime) {
    const Engine::GameObject* followed = target.Get();
    if (!followed) return;
    const Engine::Vec3 goal = followed->GetTransform().GetPosition();
    Engine::Transform& transform = GetTransform();
    if (!useLerp) {
        transform.SetPosition(goal);
        return;
    }
    const Engine::Vec3 current = transform.GetPosition();
    Engine::Vec3 next;
    for (int axis = 0; axis < 3; ++axis) {
        // A rate of 5 over 0.02 s covers 0.1 of the remaining distance. The clamp stops
        // overshooting: a rate of 100 gives 2, cut to 1, which lands on the goal. An axis with
        // rate 0 stays put.
        next[axis] =
            current[axis] + (goal[axis] - current[axis]) * Engine::Math::Clamp01(lerp[axis] * deltaTime);
    }
    transform.SetPosition(next);
}

}  // namespace Pellum::Utils
