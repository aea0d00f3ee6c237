#pragma once
// Places its object at the pose a given distance back along a recorder's trail, at once or smoothed,
// so that a chain of followers trails behind a leader.
#include "framework/utils/PathRecorder.hpp"
#include "framework/utils/UpdateType.hpp"
#include "platform/engine/Object.hpp"

namespace Pellum::Utils {

class PathFollower : public UpdateTypeComponent {
public:
    bool follow = true;
    float offset = 1;  // world units back along the trail
    bool useLerp = false;
    float lerp = 10;  // per second
    Engine::Ref<PathRecorder> pathRecorder;

    void StartFollow() { follow = true; }
    void StopFollow() { follow = false; }
    void Follow(float deltaTime);
    void FollowIfNeeded(float deltaTime);

protected:
    void OnTick(float deltaTime) override { FollowIfNeeded(deltaTime); }
};

}  // namespace Pellum::Utils
