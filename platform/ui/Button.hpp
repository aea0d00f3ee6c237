#pragma once
// The stock interactive pieces: a Selectable can be switched off (and is off while a canvas group
// above it is not interactable); a Button invokes its click event on a pointer click while interactable.
#include "platform/engine/Component.hpp"
#include "platform/ui/ClickEvent.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace UI {

class Selectable : public Engine::Component {
public:
    bool interactable = true;

    bool IsInteractable() const;
    void SetInteractable(bool value) { interactable = value; }
};

class Button : public Selectable, public IPointerClickHandler {
public:
    ClickEvent onClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace UI
