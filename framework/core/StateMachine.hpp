#pragma once
// Small state machines: the host owns one object per state (a HostState) and one StateMachine that
// knows which of them is in force. Changing to the state in force does nothing; an OnEnter may change
// state again, and that nested change finishes before the outer call returns. A state subscribes
// through its `subscriptions`, which end when it is left.
#include <utility>

#include "platform/engine/Subscriptions.hpp"

namespace Pellum::Core {

// The base of a host's states: every step does nothing unless the state overrides it.
template <class Host>
class HostState {
public:
    // A state listens to an event or two: the room is made with the state, so that entering one in
    // play allocates nothing.
    explicit HostState(Host& host) : host(host) { subscriptions.Reserve(2); }
    HostState(const HostState&) = delete;
    HostState& operator=(const HostState&) = delete;
    virtual ~HostState() = default;

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}

    // Ended by the state machine right after OnExit.
    Engine::Subscriptions subscriptions;

protected:
    Host& host;
};

template <class State>
class StateMachine {
public:
    // Null before the first change and after Exit.
    State* GetCurrent() const { return current; }
    bool IsIn(const State& state) const { return current == &state; }

    void ChangeState(State& state) {
        if (current == &state) return;
        if (current) Leave(*current);
        current = &state;
        state.OnEnter();
    }
    // Leaves the state in force without entering another: for a host that goes away, so that no
    // state's subscription outlives it.
    void Exit() {
        if (State* leaving = std::exchange(current, nullptr)) Leave(*leaving);
    }
    void Update() {
        if (current) current->OnUpdate();
    }
    void FixedUpdate() {
        if (current) current->OnFixedUpdate();
    }

private:
    static void Leave(State& state) {
        state.OnExit();
        state.subscriptions.End();
    }

    State* current = nullptr;
};

}  // namespace Pellum::Core
