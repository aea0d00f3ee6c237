#pragma once
// Turns the level signal of a pressed pointer into the catalogue's edge and hold events: PointerDown
// once when it goes down, PointerStay every frame while it stays down, PointerUp once on release.
#include <memory>

#include "framework/utils/BaseSingleton.hpp"

namespace Pellum::Core {

class InputManager : public Utils::BaseSingleton<InputManager> {
public:
    class InputManagerState {
    public:
        explicit InputManagerState(InputManager& host) : host(host) {}
        virtual ~InputManagerState() = default;
        virtual void OnEnter() {}
        virtual void OnExit() {}
        virtual void OnUpdate() {}

    protected:
        InputManager& host;
    };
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

private:
    static inline bool isDraging = false;
    static inline bool isPointerDown = false;
    static inline float horizontal = 0;
    static inline float vertical = 0;

    InputManagerState* currentState = nullptr;
    std::unique_ptr<InputManagerState> statePointerUp;
    std::unique_ptr<InputManagerState> statePointerStay;
};

}  // namespace Pellum::Core
