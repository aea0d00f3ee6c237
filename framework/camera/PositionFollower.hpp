#pragma once
// Keeps its object on a target's world position, jumping there or closing in per axis, in the engine
// callback its update type names; a manual follower never moves by itself.
#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"
#include "platform/tween/Settings.hpp"

namespace Pellum::Utils {

class PositionFollower : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> target;
    // Normal: every frame; Late: after every frame's updates; Fixed: every physics step; Manual: never.
    Tweening::UpdatePhase updateType = Tweening::UpdatePhase::Normal;
    bool useLerp = false;
    Engine::Vec3 lerp{0};  // per-axis follow rates, per second

    // One follow step over `deltaTime` seconds.
    void Follow(float deltaTime);

protected:
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void FollowIn(Tweening::UpdatePhase phase);
};

}  // namespace Pellum::Utils
