/*
 * Runs a two-state machine that samples the class-wide pointer flag once per update. An event is
 * raised when the flag and the current state disagree, and on each update of a held press. A press
 * that begins and ends between two updates raises nothing.
 */
#include "framework/input/InputManager.hpp"

#include "framework/core/Events.hpp"

namespace Pellum::Core {

class InputManager::InputManagerStatePointerUp : public InputManagerState {
public:
    using InputManagerState::InputManagerState;
    void OnUpdate() override {
        if (!InputManager::IsPointerDown()) return;
        Events::PointerDown.Call();
        host.ChangeState(*host.statePointerStay);
    }
};

class InputManager::InputManagerStatePointerStay : public InputManagerState {
public:
    using InputManagerState::InputManagerState;
    void OnUpdate() override {
        if (InputManager::IsPointerDown()) {
            Events::PointerStay.Call();
            return;
        }
        Events::PointerUp.Call();
        host.ChangeState(*host.statePointerUp);
    }
};

void InputManager::OnCreate() {
    BaseSingleton::OnCreate();
    // Both states are built before the machine enters one, because each switches to the other
    // through the host's pointers.
    statePointerUp = std::make_unique<InputManagerStatePointerUp>(*this);
    statePointerStay = std::make_unique<InputManagerStatePointerStay>(*this);
    ChangeState(*statePointerUp);
}

void InputManager::OnDestroy() {
    // The machine is left while the state objects still exist.
    machine.Exit();
    BaseSingleton::OnDestroy();
}

void InputManager::ChangeState(InputManagerState& state) {
    machine.ChangeState(state);
}

void InputManager::Update() {
    machine.Update();
}

}  // namespace Pellum::Core
