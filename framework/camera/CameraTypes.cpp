/*
 * Binds the camera, follower and self-returning particle types to their asset names in the global
 * type registry, once per process. The enums and the state struct are registered ahead of the
 * components.
 */
#include "framework/camera/CameraTypes.hpp"

#include "framework/camera/AutoReturnablePoolableParticle.hpp"
#include "framework/camera/PositionFollower.hpp"
#include "framework/camera/StateMachineCamera.hpp"
#include "framework/core/TweenTypes.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Pellum::Core {

void RegisterCameraTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    // RegisterFrameworkTypes makes this call as well, so it can be a repeat here. The ease and
    // updateType fields below are of these enum types.
    RegisterTweenEnums();

    // A struct rather than a component: it has no object of its own and is held as a value.
    registry.Struct<StateMachineCameraState>("StateMachineCameraState")
        .Field("localPosition", &StateMachineCameraState::localPosition)
        .Field("localRotation", &StateMachineCameraState::localRotation)
        .Field("fov", &StateMachineCameraState::fov)
        .Field("delay", &StateMachineCameraState::delay)
        .Field("duration", &StateMachineCameraState::duration)
        .Field("ease", &StateMachineCameraState::ease);
    registry.Component<StateMachineCamera>("StateMachineCamera")
        .Field("updateType", &StateMachineCamera::updateType);

    using Utils::PositionFollower;
    registry.Component<PositionFollower>("PositionFollower")
        .Field("target", &PositionFollower::target)
        .Field("updateType", &PositionFollower::updateType)
        .Field("useLerp", &PositionFollower::useLerp)
        .Field("lerp", &PositionFollower::lerp);

    // No fields: the particle system is looked up on the object at creation.
    registry.Component<AutoReturnablePoolableParticle>("AutoReturnablePoolableParticle");
}

}  // namespace Pellum::Core
