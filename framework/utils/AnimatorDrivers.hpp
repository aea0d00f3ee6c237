#pragma once
// Drive an animator from values set in the editor: float parameters, and inverse-kinematics goals
// that put hands and feet on target nodes.
#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/Animator.hpp"

namespace Pellum::Utils {

class AnimatorTest : public Engine::Component {
public:
    struct FloatSettings {
        std::string parameterName;
        float value = 0;
    };

    std::vector<FloatSettings> floatSettings;
    Engine::Ref<Render::Animator> animator;

protected:
    void OnCreate() override;
    void Update() override;
};

class HumanoidIK : public Engine::Component {
public:
    struct BodyPart {
        Render::IKGoal avatarIKGoal = Render::IKGoal::LeftHand;
        Engine::Ref<Engine::GameObject> target;
    };

    std::vector<BodyPart> bodyParts;
    Engine::Ref<Render::Animator> animator;
    bool ikActive = true;

    void ActivateIK() { ikActive = true; }
    void DeactivateIK() { ikActive = false; }
    // Whether the goals are applied (the component's own switch stays Component::IsEnabled).
    bool IsEnabled() const { return ikActive; }

    // The animator's inverse-kinematics pass.
    void OnAnimatorIK(Render::Animator& target);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Pellum::Utils
