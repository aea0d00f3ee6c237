#pragma once
// Turns the level signal of a pressed pointer into the catalogue's edge and hold events: PointerDown
// once when it goes down, PointerStay every frame while it stays down, PointerUp once on release.
#include <memory>

#include "framework/core/StateMachine.hpp"
#include "framework/utils/BaseSingleton.hpp"

namespace Pellum::Core {

class InputManager : public Utils::BaseSingleton<InputManager> {
public:
    using InputManagerState = HostState<InputManager>;
    class InputManagerStatePointerUp;
    class InputManagerStatePointerStay;

    static bool IsDraging() { return isDraging; }
    static bool IsPointerDown() { return isPointerDown; }
    static float GetHorizontal() { return horizontal; }
    static float GetVertical() { return vertical; }
    static void SetIsDraging(bool value) { isDraging = value; }
    static void SetIsPointerDown(bool value) { isPointerDown = value; }
    static void SetHorizontal(float value) { horizontal = value; }
    static void SetVertical(float value) { vertical = value; }

    void ChangeState(InputManagerState& state);

protected:
    void OnCreate() override;
    void Update() override;
    // The state in force is left, as every machine's host does when it goes.
    void OnDestroy() override;

private:
    static inline bool isDraging = false;
    static inline bool isPointerDown = false;
    static inline float horizontal = 0;
    static inline float vertical = 0;

    StateMachine<InputManagerState> machine;
    std::unique_ptr<InputManagerState> statePointerUp;
    std::unique_ptr<InputManagerState> statePointerStay;
};

}  // namespace Pellum::Core
