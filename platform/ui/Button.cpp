/*
 * Passes a left click on to onClick if the button is active, enabled and interactable, both by its
 * own switch and by its canvas groups.
 */
#include "platform/ui/Button.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace UI {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::Resolve(GetGameObject()).interactable;
}

void Button::OnPointerClick(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace UI
