#include "framework/utils/UpdateType.hpp"

#include "platform/engine/Runtime.hpp"

namespace Pellum::Utils {

void UpdateTypeComponent::Update() {
    TickIf(UpdateType::Update);
}
void UpdateTypeComponent::LateUpdate() {
    TickIf(UpdateType::LateUpdate);
}
void UpdateTypeComponent::FixedUpdate() {
    TickIf(UpdateType::FixedUpdate);
}

void UpdateTypeComponent::TickIf(UpdateType callback) {
    // Inside a physics step the engine's frame time already reads as the step length.
    if (updateType == callback) OnTick(Engine::GetTime().deltaTime);
}

}  // namespace Pellum::Utils
