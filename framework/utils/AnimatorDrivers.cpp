#include "framework/utils/AnimatorDrivers.hpp"

#include "platform/engine/Transform.hpp"

namespace Pellum::Utils {

void AnimatorTest::OnCreate() {
    animator = GetGameObject().GetComponent<Render::Animator>();
}

void AnimatorTest::Update() {
    if (!animator) return;
    for (const FloatSettings& setting : floatSettings)
        animator->SetFloat(setting.parameterName, setting.value);
}

void HumanoidIK::OnCreate() {
    animator = GetGameObject().GetComponent<Render::Animator>();
    if (!animator) return;
    // The animator may outlive this component: the pass checks that it is still there.
    animator->onAnimatorIK = [self = Engine::Ref<HumanoidIK>(this)](Render::Animator& target) {
        if (self && self->Engine::Component::IsEnabled()) self->OnAnimatorIK(target);
    };
}

void HumanoidIK::OnDestroy() {
    if (animator) animator->onAnimatorIK = nullptr;
}

void HumanoidIK::OnAnimatorIK(Render::Animator& target) {
    for (const BodyPart& part : bodyParts) {
        // A part whose target is gone lets go rather than reaching for a stale place.
        const bool reaching = ikActive && part.target;
        target.SetIKPositionWeight(part.avatarIKGoal, reaching ? 1.0f : 0.0f);
        target.SetIKRotationWeight(part.avatarIKGoal, reaching ? 1.0f : 0.0f);
        if (!reaching) continue;
        target.SetIKPosition(part.avatarIKGoal, part.target->GetTransform().GetPosition());
        target.SetIKRotation(part.avatarIKGoal, part.target->GetTransform().GetRotation());
    }
}

}  // namespace Pellum::Utils
