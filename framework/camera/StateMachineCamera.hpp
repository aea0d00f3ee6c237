#pragma once
// A camera that knows poses ("states") and moves between them, at once or by a delayed, eased
// transition, and blends between two poses for callers that animate it themselves.
#include <functional>

#include "framework/core/Base.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/Camera.hpp"
#include "platform/tween/Tweening.hpp"

namespace Pellum::Core {

struct StateMachineCameraState {
    Engine::Vec3 localPosition{0};
    Engine::Vec3 localRotation{0};  // Euler degrees
    float fov = 0;                  // degrees; 0 leaves the field of view alone on a state change
    float delay = 0;                // seconds before a transition starts
    float duration = 0;             // seconds
    Tweening::Ease ease = Tweening::Ease::Linear;
};

class StateMachineCamera : public Base {
public:
    // Where the transition tweens advance; the wait before a transition always runs in the normal phase.
    Tweening::UpdatePhase updateType = Tweening::UpdatePhase::Normal;

    // The camera of the most recently created state machine camera; null once it is gone.
    static Render::Camera* GetCamera() { return s_camera.Get(); }

    // Each of these cancels the transition in progress, including its pending onFinish.
    virtual void ChangeStateInstantly(const StateMachineCameraState& state);
    virtual void ChangeState(const StateMachineCameraState& state);
    virtual void ChangeState(const StateMachineCameraState& state, std::function<void()> onFinish);
    // One step of a blend driven by the caller: `lerp` (clamped to 0..1) of the way to the state. The
    // field of view is blended even toward 0.
    virtual void LerpToState(const StateMachineCameraState& state, float lerp);
    // A pose between two states; its delay, duration and ease stay at their defaults.
    virtual StateMachineCameraState CalculateTransitionState(const StateMachineCameraState& state1,
                                                             const StateMachineCameraState& state2,
                                                             float transition);

protected:
    void OnCreate() override;

private:
    void StartTransition(const StateMachineCameraState& state, const std::function<void()>& onFinish);
    Tween FieldOfView(Render::Camera& camera, float endValue, float duration);

    static inline Engine::Ref<Render::Camera> s_camera;
};

}  // namespace Pellum::Core
