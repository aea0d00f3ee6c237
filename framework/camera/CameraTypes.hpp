#pragma once

namespace Pellum::Core {

// Registers the camera and follower pieces and the self-returning particle with the asset loader:
// the enums UpdatePhase and Ease, the struct StateMachineCameraState, the components
// StateMachineCamera (updateType), PositionFollower (target, updateType, useLerp, lerp) and
// AutoReturnablePoolableParticle. Runs once; later calls do nothing.
void RegisterCameraTypes();

}  // namespace Pellum::Core
