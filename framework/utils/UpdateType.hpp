#pragma once
// The engine callback a component does its work in: every frame, late in every frame (after every
// per-frame update) or every physics step. The elapsed time is the frame time for the first two and
// the physics step length for the third.
#include "platform/engine/Component.hpp"

namespace Pellum::Utils {

enum class UpdateType { Update, LateUpdate, FixedUpdate };

// A component that works in the callback its `updateType` names, and in no other.
class UpdateTypeComponent : public Engine::Component {
public:
    UpdateType updateType = UpdateType::Update;

protected:
    // The work of one tick, with the elapsed time of the chosen callback.
    virtual void OnTick(float deltaTime) = 0;

    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    void TickIf(UpdateType callback);
};

}  // namespace Pellum::Utils
