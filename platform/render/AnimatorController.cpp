/*
 * Turns the names an animator controller is written with into indices and flat arrays that can be
 * read without string lookups. Resolve rebuilds the whole cached form: parameter hashes, the
 * default state, then any-state and per-state transitions, which share one transition array and
 * one condition array. A faulty transition is logged and left out while the rest stays usable.
 * OnLoaded turns the first fault into an exception; GetResolved drops the returned text and hands
 * out what survived.
 */
#include "platform/render/AnimatorController.hpp"

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/render/Animator.hpp"

namespace Render {

namespace {

// Logs a fault and keeps the first one as the result of resolving.
void Report(const std::string& message, std::string& first) {
    Engine::ErrorLog::Error(message);
    if (first.empty()) first = message;
}

}  // namespace

void AnimatorController::OnLoaded() {
    const std::string problem = Resolve();
    if (!problem.empty()) throw Engine::AssetError(problem);
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

AnimatorController::Span AnimatorController::ResolveTransitions(const std::vector<AnimatorTransition>& list,
                                                                std::string& problem) const {
    // The span starts at the current end of the shared array and counts just the transitions kept,
    // so it stays contiguous: with 4 already stored and one of 3 faulty, it is {4, 2}.
    Span span{static_cast<int>(resolved.transitions.size()), 0};
    for (const AnimatorTransition& transition : list) {
        const int to = FindState(transition.to);
        std::string fault = to < 0 ? "transition to unknown state '" + transition.to + "'" : std::string();
        const int firstCondition = static_cast<int>(resolved.conditions.size());
        for (const AnimatorCondition& condition : transition.conditions) {
            const int parameter = FindParameter(condition.parameter);
            if (parameter < 0 && fault.empty())
                fault = "condition on unknown parameter '" + condition.parameter + "'";
            // Pushed even with parameter -1; the resize below takes back this transition's
            // conditions, so no invalid index stays in the array.
            resolved.conditions.push_back({parameter, condition.mode, condition.threshold});
        }
        if (!fault.empty()) {
            resolved.conditions.resize(static_cast<std::size_t>(firstCondition));
            Report("Animator controller '" + GetName() + "': " + fault, problem);
            continue;
        }
        const int conditionCount = static_cast<int>(transition.conditions.size());
        // Without conditions a transition would fire at once, every frame: it waits for its exit time.
        resolved.transitions.push_back({to, firstCondition, conditionCount,
                                        transition.hasExitTime || conditionCount == 0, transition.exitTime,
                                        transition.duration});
        ++span.count;
    }
    return span;
}

std::string AnimatorController::Resolve() const {
    resolved = {};
    std::string problem;
    for (const AnimatorParameter& parameter : parameters) {
        resolved.parameterHashes.push_back(Animator::StringToHash(parameter.name));
    }
    resolved.defaultState = defaultState.empty() ? (states.empty() ? -1 : 0) : FindState(defaultState);
    if (resolved.defaultState < 0 && !states.empty()) {
        Report("Animator controller '" + GetName() + "': unknown default state '" + defaultState + "'",
               problem);
        resolved.defaultState = 0;
    }
    resolved.anyStateTransitions = ResolveTransitions(anyStateTransitions, problem);
    // Each state gets a span, even an empty one, so a state's index also picks its span.
    for (const AnimatorState& state : states)
        resolved.stateTransitions.push_back(ResolveTransitions(state.transitions, problem));
    // Set even when there were problems, so that GetResolved does not resolve again and log the
    // same faults on later calls.
    isResolved = true;
    return problem;
}

const AnimatorController::Resolved& AnimatorController::GetResolved() const {
    if (!isResolved) Resolve();
    return resolved;
}

}  // namespace Render
