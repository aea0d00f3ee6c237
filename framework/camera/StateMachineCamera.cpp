/*
 * Moves a camera object between states of local position, rotation and field of view: at once,
 * over time with tweens, or by a given fraction. A timed change first waits out the state's delay,
 * then runs separate sequences for the field of view, the move and the turn. Both kinds of state
 * change kill the running sequences first, so the latest request wins.
 */
#include "framework/camera/StateMachineCamera.hpp"

#include <algorithm>
#include <utility>

#include "platform/engine/GameObject.hpp"

namespace Pellum::Core {

void StateMachineCamera::OnCreate() {
    // The object may have no camera. The field of view is then left out, while position and
    // rotation still change.
    s_camera = GetGameObject().GetComponent<Render::Camera>();
}

void StateMachineCamera::ChangeStateInstantly(const StateMachineCameraState& state) {
    // A transition still running would write over the values set below.
    KillSequences(false);
    Render::Camera* camera = GetCamera();
    // A field of view of 0 means "keep the current one".
    if (camera && state.fov != 0) camera->fieldOfView = state.fov;
    SetLocalPosition(state.localPosition);
    SetLocalRotation(state.localRotation);
}

void StateMachineCamera::ChangeState(const StateMachineCameraState& state) {
    ChangeState(state, {});
}

void StateMachineCamera::ChangeState(const StateMachineCameraState& state, std::function<void()> onFinish) {
    KillSequences(false);
    // The state and the callback are captured by value, because the caller's state may be gone
    // when the delay ends.
    Sequence({Delay(state.delay),
              OnFinish([this, state, onFinish = std::move(onFinish)] { StartTransition(state, onFinish); })});
}

void StateMachineCamera::StartTransition(const StateMachineCameraState& state,
                                         const std::function<void()>& onFinish) {
    Render::Camera* camera = GetCamera();
    if (camera && state.fov != 0) {
        // The ease shapes this sequence's time; the tween inside keeps the library's default ease.
        Sequence({FieldOfView(*camera, state.fov, state.duration)}).SetEase(state.ease).SetUpdate(updateType);
    }
    Sequence({MoveLocal(state.localPosition, state.duration).SetEase(state.ease)}).SetUpdate(updateType);
    // The callback is placed behind the rotation in the same sequence, so it runs once the turn
    // has ended. The move and the field of view have the same duration but run in sequences of
    // their own.
    std::vector<Tween> turn{RotateLocal(state.localRotation, state.duration).SetEase(state.ease)};
    // An empty callback, as passed by the one-argument overload, adds no step.
    if (onFinish) turn.push_back(OnFinish(onFinish));
    Sequence(turn).SetUpdate(updateType);
}

// The lambdas hold a raw pointer to the camera, so its lifetime is given as the tween's target to
// tie the two together.
Base::Tween StateMachineCamera::FieldOfView(Render::Camera& camera, float endValue, float duration) {
    Render::Camera* target = &camera;
    return Tweening::To<float>([target] { return target->fieldOfView; },
                               [target](float value) { target->fieldOfView = value; }, endValue, duration)
        .SetTarget(camera.GetLifetime());
}

// Blends from the current pose, not from a fixed start, so repeated calls add up: 0.5 twice covers
// three quarters of the way.
void StateMachineCamera::LerpToState(const StateMachineCameraState& state, float lerp) {
    const float t = std::clamp(lerp, 0.0f, 1.0f);
    // mix lands exactly on either end, where current + (target - current) * t may round off.
    SetLocalPosition(glm::mix(GetLocalPosition(), state.localPosition, t));
    // The state stores Euler angles, which are converted because the blend works on quaternions.
    SetLocalRotation(
        Engine::Math::NLerp(GetLocalRotation(), Engine::Math::FromEuler(state.localRotation), t));
    if (Render::Camera* camera = GetCamera())
        camera->fieldOfView = glm::mix(camera->fieldOfView, state.fov, t);
}

StateMachineCameraState StateMachineCamera::CalculateTransitionState(const StateMachineCameraState& state1,
                                                                     const StateMachineCameraState& state2,
                                                                     float transition) {
    const float t = std::clamp(transition, 0.0f, 1.0f);
    // Only position, rotation and field of view are blended. The delay, duration and ease keep the
    // struct's defaults, whatever the two inputs hold.
    StateMachineCameraState blend;
    blend.localPosition = glm::mix(state1.localPosition, state2.localPosition, t);
    // The angles go through quaternions and back, so the result may be written with other Euler
    // angles than the inputs, even at either end.
    blend.localRotation = Engine::Math::ToEuler(Engine::Math::NLerp(
        Engine::Math::FromEuler(state1.localRotation), Engine::Math::FromEuler(state2.localRotation), t));
    // From 60 to 40 at a transition of 0.25 this gives 55.
    blend.fov = glm::mix(state1.fov, state2.fov, t);
    return blend;
}

}  // namespace Pellum::Core
