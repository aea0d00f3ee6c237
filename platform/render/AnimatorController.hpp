#pragma once
// An animator controller asset: parameters with their defaults, states that play procedural motions,
// and transitions between states on parameter conditions. Animators read it; none changes it.
//
// Names in the asset (states, parameters) are resolved into indices once, by OnLoaded for a loaded
// asset or on first use by an animator for one built in code. A controller changed after that needs
// another Resolve().
#include <string>
#include <vector>

#include "platform/engine/Asset.hpp"
#include "platform/render/Motion.hpp"

namespace Render {

enum class ParameterKind { Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Bool;
    float defaultFloat = 0;
    bool defaultBool = false;  // bools only; triggers start unset
};

enum class ConditionMode {
    If,       // a bool is true or a trigger is set
    IfNot,    // a bool is false
    Greater,  // a float is above the threshold
    Less,     // a float is below the threshold
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string to;
    // All must hold. A transition without conditions waits for its exit time.
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;     // normalised time of the source state from which it may fire
    float duration = 0.1f;  // seconds of blending into the next state
};

struct AnimatorState {
    std::string name;
    std::vector<Motion> motions;
    float duration = 1;  // seconds of one pass; normalised time 1 is its end
    bool loop = true;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

enum class IKGoal { LeftFoot, RightFoot, LeftHand, RightHand, Count };

// The node that an inverse-kinematics goal places.
struct IKGoalNode {
    IKGoal goal = IKGoal::LeftHand;
    std::string node;
};

class AnimatorController : public Engine::Asset {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;  // checked before the state's own
    std::string defaultState;                             // empty: the first state
    std::vector<IKGoalNode> ikGoals;

    // Rejects a controller whose transitions name unknown states or parameters.
    void OnLoaded() override;
    // Resolves names into indices. A transition or condition naming something unknown is dropped and
    // reported; the text of the first problem is returned (empty when there was none).
    std::string Resolve() const;

    // ---- resolved form, for animators ----
    struct Condition {
        int parameter;
        ConditionMode mode;
        float threshold;
    };
    struct Transition {
        int to;
        int firstCondition;
        int conditionCount;
        bool hasExitTime;
        float exitTime;
        float duration;
    };
    struct Span {
        int first = 0;
        int count = 0;
    };
    struct Resolved {
        int defaultState = -1;
        std::vector<int> parameterHashes;
        std::vector<Condition> conditions;
        std::vector<Transition> transitions;
        std::vector<Span> stateTransitions;  // per state
        Span anyStateTransitions;
    };
    const Resolved& GetResolved() const;
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    Span ResolveTransitions(const std::vector<AnimatorTransition>& list, std::string& problem) const;

    mutable Resolved resolved;
    mutable bool isResolved = false;
};

}  // namespace Render
