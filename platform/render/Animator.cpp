/*
 * Plays a controller's states on the objects below this one, writing their local transforms as
 * offsets from a stored rest pose. Binding turns the controller into flat lists of parameters and
 * nodes, and public calls bind first if the controller has changed. Each frame then advances the
 * clocks, takes at most one transition, writes the pose, runs the IK callback and applies the IK
 * goals. During a blend two states play at once, `state` fading in and `previous` fading out; an
 * index of -1 means there is none.
 */
#include "platform/render/Animator.hpp"

#include <algorithm>
#include <string>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Runtime.hpp"

namespace Render {

using Engine::Vec3;

namespace {

// GetCurrentStateName returns a reference, so the answer for "no state" needs an object that
// outlives the call.
const std::string NoState;

std::string ParameterName(int hash) {
    return "Parameter 'Hash " + std::to_string(hash) + "'";
}

}  // namespace

// ---- binding ----

void Animator::EnsureBound() const {
    // The binding is a cache of the controller, so even a read may have to fill it.
    if (bound != controller) const_cast<Animator*>(this)->Bind();
}

void Animator::Bind() {
    // Must run before the nodes are cleared: BindNode takes the current transforms as the rest
    // pose, and would otherwise record an animated pose as rest.
    RestorePose();
    bound = controller;
    parameters.clear();
    nodes.clear();
    motionNodes.clear();
    firstMotionNode.clear();
    for (GoalState& goal : goals) goal = {};
    state = -1;
    previous = -1;
    if (!controller) return;

    const AnimatorController::Resolved& resolved = controller->GetResolved();
    for (std::size_t i = 0; i < controller->parameters.size(); ++i) {
        const AnimatorParameter& p = controller->parameters[i];
        // All kinds share one float: a bool is 1 or 0, and a trigger starts unset at 0.
        const float value = p.kind == ParameterKind::Float  ? p.defaultFloat
                            : p.kind == ParameterKind::Bool ? (p.defaultBool ? 1.0f : 0.0f)
                                                            : 0.0f;
        parameters.push_back({resolved.parameterHashes[i], p.kind, value});
    }
    for (const AnimatorState& s : controller->states) {
        // Motions of all states lie in one list. With 2 motions in state 0 and 3 in state 1, the
        // starts are 0 and 2, so motion 1 of state 1 is entry 3. Missing nodes keep their place as
        // -1, which holds these positions in line.
        firstMotionNode.push_back(static_cast<int>(motionNodes.size()));
        for (const Motion& motion : s.motions) motionNodes.push_back(BindNode(motion.node));
    }
    for (const IKGoalNode& ik : controller->ikGoals) {
        if (ik.goal != IKGoal::Count) Goal(ik.goal).node = BindNode(ik.node);
    }
    state = resolved.defaultState;
    stateTime = 0;
}

int Animator::BindNode(std::string_view path) {
    Engine::GameObject* object = GetGameObject().Find(path);
    if (!object) {
        Engine::ErrorLog::Warning("Animator: no node '" + std::string(path) + "' below it", this);
        return -1;
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Paths that lead to the same object share one node, so their offsets add up on a single
        // rest pose instead of overwriting each other.
        if (nodes[i].object.Get() == object) return static_cast<int>(i);
    }
    const Engine::Transform& t = object->GetTransform();
    nodes.push_back({object, t.GetLocalPosition(), t.GetLocalRotation(), t.GetLocalScale(), {}});
    return static_cast<int>(nodes.size() - 1);
}

void Animator::RestorePose() {
    for (const Node& node : nodes) {
        if (Engine::GameObject* object = node.object.Get()) {
            Engine::Transform& t = object->GetTransform();
            t.SetLocalPosition(node.restPosition);
            t.SetLocalRotation(node.restRotation);
            t.SetLocalScale(node.restScale);
        }
    }
}

void Animator::Rebind() {
    // Runs even when the controller is unchanged: parameters return to their defaults, the default
    // state starts at 0, and paths are looked up again.
    Bind();
}

// The nodes go back to rest, so that a reused object (a pooled animal) starts from its rest pose.
void Animator::OnDisable() {
    // Only the transforms go back; the state, its time and the parameters stay as they are.
    RestorePose();
}

// ---- parameters ----

const Animator::Parameter* Animator::FindParameter(int hash, ParameterKind kind) const {
    EnsureBound();
    for (const Parameter& p : parameters) {
        // A parameter of another kind reads as missing, without a warning, so the getters fall
        // back to false or 0.
        if (p.hash == hash) return p.kind == kind ? &p : nullptr;
    }
    return nullptr;
}

Animator::Parameter* Animator::FindParameter(int hash, ParameterKind kind, bool reportMismatch) {
    EnsureBound();
    for (Parameter& p : parameters) {
        if (p.hash != hash) continue;
        if (p.kind == kind) return &p;
        if (reportMismatch) Engine::ErrorLog::Warning(ParameterName(hash) + " is of another kind", this);
        return nullptr;
    }
    if (reportMismatch) Engine::ErrorLog::Warning(ParameterName(hash) + " does not exist.", this);
    return nullptr;
}

void Animator::SetBool(int hash, bool value) {
    if (Parameter* p = FindParameter(hash, ParameterKind::Bool, true)) p->value = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(int hash) const {
    const Parameter* p = FindParameter(hash, ParameterKind::Bool);
    return p && p->value != 0;
}

void Animator::SetFloat(int hash, float value) {
    if (Parameter* p = FindParameter(hash, ParameterKind::Float, true)) p->value = value;
}

float Animator::GetFloat(int hash) const {
    const Parameter* p = FindParameter(hash, ParameterKind::Float);
    return p ? p->value : 0.0f;
}

void Animator::SetTrigger(int hash) {
    if (Parameter* p = FindParameter(hash, ParameterKind::Trigger, true)) p->value = 1;
}

void Animator::ResetTrigger(int hash) {
    if (Parameter* p = FindParameter(hash, ParameterKind::Trigger, true)) p->value = 0;
}

bool Animator::HasParameter(int hash) const {
    EnsureBound();
    return std::any_of(parameters.begin(), parameters.end(),
                       [hash](const Parameter& p) { return p.hash == hash; });
}

// ---- states ----

const std::string& Animator::GetCurrentStateName() const {
    EnsureBound();
    // During a blend this is already the state being entered.
    return state >= 0 ? controller->states[static_cast<std::size_t>(state)].name : NoState;
}

float Animator::GetNormalizedTime() const {
    EnsureBound();
    if (state < 0) return 0;
    const float duration = controller->states[static_cast<std::size_t>(state)].duration;
    // Not wrapped for loops: 3 seconds into a 2-second state gives 1.5. A state without duration
    // stays at 0.
    return duration > 0 ? stateTime / duration : 0.0f;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    EnsureBound();
    const int target = controller ? controller->FindState(stateName) : -1;
    if (target < 0) {
        Engine::ErrorLog::Warning("Animator: no state '" + std::string(stateName) + "'", this);
        return;
    }
    state = target;
    // A start at 0.5 in a 2-second state sets the clock to 1 second. Clearing `previous` below
    // drops a running blend, so the pose cuts over.
    stateTime = normalizedTime * controller->states[static_cast<std::size_t>(target)].duration;
    previous = -1;
}

bool Animator::Holds(const AnimatorController::Condition& condition) const {
    // Condition indices refer to the controller's parameter order, which Bind keeps in
    // `parameters`.
    const float value = parameters[static_cast<std::size_t>(condition.parameter)].value;
    switch (condition.mode) {
        case ConditionMode::If:
            return value != 0;
        case ConditionMode::IfNot:
            return value == 0;
        case ConditionMode::Greater:
            // A value equal to the threshold satisfies neither Greater nor Less.
            return value > condition.threshold;
        case ConditionMode::Less:
            return value < condition.threshold;
    }
    return false;
}

bool Animator::TryTransition(const AnimatorController::Span& span, bool fromAnyState) {
    const AnimatorController::Resolved& resolved = controller->GetResolved();
    const float normalizedTime = GetNormalizedTime();
    // The first transition that passes wins, so the order in the span is its priority. One without
    // conditions passes as soon as its exit time allows.
    for (int i = span.first; i < span.first + span.count; ++i) {
        const AnimatorController::Transition& transition = resolved.transitions[static_cast<std::size_t>(i)];
        // From any state, the state in force is no target: a held bool would restart it every frame.
        if (fromAnyState && transition.to == state) continue;
        if (transition.hasExitTime && normalizedTime < transition.exitTime) continue;
        bool holds = true;
        for (int c = 0; c < transition.conditionCount && holds; ++c) {
            holds = Holds(resolved.conditions[static_cast<std::size_t>(transition.firstCondition + c)]);
        }
        if (!holds) continue;
        StartTransition(transition);
        return true;
    }
    return false;
}

void Animator::StartTransition(const AnimatorController::Transition& transition) {
    const AnimatorController::Resolved& resolved = controller->GetResolved();
    // The triggers this transition used are spent.
    for (int c = 0; c < transition.conditionCount; ++c) {
        // Spent only here, once all conditions have held; a trigger tested by a transition that
        // failed stays set for a later one.
        Parameter& p = parameters[static_cast<std::size_t>(
            resolved.conditions[static_cast<std::size_t>(transition.firstCondition + c)].parameter)];
        if (p.kind == ParameterKind::Trigger) p.value = 0;
    }
    // The old state and its clock must be saved before `state` and `stateTime` are overwritten. A
    // duration of 0 leaves no previous state, which makes a hard cut. A transition during a blend
    // drops the older fading state, as only one is kept.
    previous = transition.duration > 0 ? state : -1;
    previousTime = stateTime;
    blendTime = 0;
    blendDuration = transition.duration;
    state = transition.to;
    stateTime = 0;
}

// ---- frame ----

void Animator::LateUpdate() {
    const Engine::Time& clock = Engine::GetTime();
    // A speed of 0 freezes the clocks, but transitions, pose and IK are still worked out.
    Evaluate((useUnscaledTime ? clock.unscaledDeltaTime : clock.deltaTime) * speed);
}

void Animator::Evaluate(float seconds) {
    EnsureBound();
    if (state < 0) return;
    const auto& states = controller->states;
    // Clocks move before transitions are tested, so a state entered in this frame is first shown
    // at time 0, and a blend starts with the old state at full weight.
    stateTime += seconds * states[static_cast<std::size_t>(state)].speed;
    if (previous >= 0) {
        previousTime += seconds * states[static_cast<std::size_t>(previous)].speed;
        blendTime += seconds;
        if (blendTime >= blendDuration) previous = -1;
    }
    const AnimatorController::Resolved& resolved = controller->GetResolved();
    // Transitions from any state go first; the state's own are tried only if none of those was
    // taken.
    if (!TryTransition(resolved.anyStateTransitions, true)) {
        TryTransition(resolved.stateTransitions[static_cast<std::size_t>(state)], false);
    }
    ApplyPose();
    // Called between pose and IK, so the callback sees the animated transforms and goals it sets
    // take effect in the same frame.
    if (onAnimatorIK) onAnimatorIK(*this);
    ApplyIK();
}

void Animator::AddStatePose(int index, float seconds, float weight) {
    const AnimatorState& s = controller->states[static_cast<std::size_t>(index)];
    // A state that does not loop holds its last pose; a looping one passes its growing time on to
    // EvaluateMotion along with the duration.
    const float t = s.loop ? seconds : std::min(seconds, s.duration);
    const int first = firstMotionNode[static_cast<std::size_t>(index)];
    for (std::size_t m = 0; m < s.motions.size(); ++m) {
        const int node = motionNodes[static_cast<std::size_t>(first) + m];
        if (node < 0) continue;
        const MotionOffset offset = EvaluateMotion(s.motions[m], t, s.duration);
        MotionOffset& pose = nodes[static_cast<std::size_t>(node)].pose;
        pose.position += offset.position * weight;
        // Weights scale the rotation from identity and, below, the scale from 1, so weight 0
        // changes nothing. A scale of 2 at weight 0.25 multiplies by 1.25.
        pose.rotation =
            pose.rotation * Engine::Math::NLerp(Engine::Math::Identity(), offset.rotation, weight);
        pose.scale *= glm::mix(Vec3(1), offset.scale, weight);
    }
}

void Animator::ApplyPose() {
    // Offsets are gathered afresh and applied to rest, not to the current transform, so nothing
    // builds up from frame to frame.
    for (Node& node : nodes) node.pose = {};
    // At 0.1 seconds into a 0.4-second blend this is 0.25: the previous state gets 0.75 and the
    // current one 0.25.
    const float blend =
        previous >= 0 && blendDuration > 0 ? Engine::Math::Clamp01(blendTime / blendDuration) : 1.0f;
    if (previous >= 0) AddStatePose(previous, previousTime, 1 - blend);
    AddStatePose(state, stateTime, blend);
    for (const Node& node : nodes) {
        Engine::GameObject* object = node.object.Get();
        if (!object) continue;
        object->GetTransform().SetLocalPlacement(node.restPosition + node.pose.position,
                                                 node.restRotation * node.pose.rotation,
                                                 node.restScale * node.pose.scale);
    }
}

void Animator::ApplyIK() {
    for (const GoalState& goal : goals) {
        // Goals without a node or without a positive weight leave the animated pose alone.
        if (goal.node < 0 || (goal.positionWeight <= 0 && goal.rotationWeight <= 0)) continue;
        Engine::GameObject* object = nodes[static_cast<std::size_t>(goal.node)].object.Get();
        if (!object) continue;
        Engine::Transform& t = object->GetTransform();
        // Goals are world placements, mixed with where the animation put the node: weight 1 lands
        // on the goal, 0.5 halfway.
        if (goal.positionWeight > 0)
            t.SetPosition(glm::mix(t.GetPosition(), goal.position, goal.positionWeight));
        if (goal.rotationWeight > 0)
            t.SetRotation(Engine::Math::NLerp(t.GetRotation(), goal.rotation, goal.rotationWeight));
    }
}

}  // namespace Render
