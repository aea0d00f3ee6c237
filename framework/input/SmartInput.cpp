/*
 * Reads each of the four values once per update, which matters because a source may use up a value
 * on reading.
 */
#include "framework/input/SmartInput.hpp"

#include "framework/input/InputManager.hpp"

namespace Pellum::UI {

void SmartInput::Update() {
    Core::InputManager::SetIsPointerDown(IsPointerDown());
    Core::InputManager::SetIsDraging(IsDraging());
    Core::InputManager::SetHorizontal(GetHorizontal());
    Core::InputManager::SetVertical(GetVertical());
}

}  // namespace Pellum::UI
