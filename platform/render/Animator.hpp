#pragma once
// Plays an animator controller on the nodes below its object. Parameters are addressed by the hash
// of their name (StringToHash, computed once by the caller). Every frame, after the frame's updates
// and routines (in its late update), it advances the state in force, takes at most one transition,
// then poses the nodes: each node the controller names is put back to its rest pose (captured when
// the controller is bound) and offset by the motions of the state, blended with the state it leaves
// during a transition. The animator owns those nodes: nothing else should move them.
//
// After the pose, onAnimatorIK runs (the inverse-kinematics pass); goals set there place the nodes
// the controller names for them, by their weights.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/render/AnimatorController.hpp"

namespace Render {

class Animator : public Engine::Component {
public:
    // FNV-1a, 32 bits, read as a signed integer.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    const AnimatorController* controller = nullptr;
    float speed = 1;
    bool useUnscaledTime = false;
    std::function<void(Animator&)> onAnimatorIK;

    // Unknown parameters and parameters of another kind are reported as warnings and ignored.
    void SetBool(int hash, bool value);
    bool GetBool(int hash) const;
    void SetFloat(int hash, float value);
    float GetFloat(int hash) const;
    void SetTrigger(int hash);
    void ResetTrigger(int hash);
    bool HasParameter(int hash) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

    // Every parameter back to its default, the nodes back to their rest pose and the controller
    // restarted in its default state.
    void Rebind();
    // Jumps to a state (no blending) at a normalised time.
    void Play(std::string_view stateName, float normalizedTime = 0);

    // Empty without a controller.
    const std::string& GetCurrentStateName() const;
    // Passes through the state in force: 0 at its start, 1 at the end of its duration, above 1 after
    // (the whole part counts the loops).
    float GetNormalizedTime() const;
    bool IsInTransition() const { return previous >= 0; }

    // ---- inverse kinematics: set during onAnimatorIK ----
    void SetIKPositionWeight(IKGoal goal, float weight) {
        Goal(goal).positionWeight = Engine::Math::Clamp01(weight);
    }
    void SetIKRotationWeight(IKGoal goal, float weight) {
        Goal(goal).rotationWeight = Engine::Math::Clamp01(weight);
    }
    void SetIKPosition(IKGoal goal, const Engine::Vec3& position) { Goal(goal).position = position; }
    void SetIKRotation(IKGoal goal, const Engine::Quat& rotation) { Goal(goal).rotation = rotation; }
    float GetIKPositionWeight(IKGoal goal) const { return goals[Index(goal)].positionWeight; }
    float GetIKRotationWeight(IKGoal goal) const { return goals[Index(goal)].rotationWeight; }

    // Advances by `seconds` of animation time and poses the nodes; the late update calls it.
    void Evaluate(float seconds);

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Parameter {
        int hash;
        ParameterKind kind;
        float value;
    };
    struct Node {
        Engine::Ref<Engine::GameObject> object;
        Engine::Vec3 restPosition;
        Engine::Quat restRotation;
        Engine::Vec3 restScale;
        MotionOffset pose;  // this frame's offset, summed over the motions on it
    };
    struct GoalState {
        float positionWeight = 0;
        float rotationWeight = 0;
        Engine::Vec3 position{0};
        Engine::Quat rotation{1, 0, 0, 0};
        int node = -1;
    };

    static std::size_t Index(IKGoal goal) { return static_cast<std::size_t>(goal); }
    GoalState& Goal(IKGoal goal) { return goals[Index(goal)]; }

    void EnsureBound() const;
    void Bind();
    int BindNode(std::string_view path);
    void RestorePose();
    Parameter* FindParameter(int hash, ParameterKind kind, bool reportMismatch);
    const Parameter* FindParameter(int hash, ParameterKind kind) const;
    bool Holds(const AnimatorController::Condition& condition) const;
    bool TryTransition(const AnimatorController::Span& span, bool fromAnyState);
    void StartTransition(const AnimatorController::Transition& transition);
    void AddStatePose(int state, float seconds, float weight);
    void ApplyPose();
    void ApplyIK();

    const AnimatorController* bound = nullptr;
    std::vector<Parameter> parameters;
    std::vector<Node> nodes;
    std::vector<int> motionNodes;      // node of each motion, states' motions one after another
    std::vector<int> firstMotionNode;  // per state, its first entry in motionNodes
    std::array<GoalState, static_cast<std::size_t>(IKGoal::Count)> goals{};
    int state = -1;
    float stateTime = 0;
    int previous = -1;  // the state being blended out, -1 when not in a transition
    float previousTime = 0;
    float blendTime = 0;
    float blendDuration = 0;
};

}  // namespace Render
