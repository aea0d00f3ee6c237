#pragma once
// Asset-loader bindings of the framework's screens, buttons, toggles and layout utilities. The field
// helpers add the fields of an abstract base to a concrete type's registration, for the game's own
// screens and toggles.
#include "framework/ui/BaseButton.hpp"
#include "framework/ui/CanvasElement.hpp"
#include "framework/ui/ClickBindings.hpp"
#include "framework/ui/ToogleButtons.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Pellum::UI {

// Registers the types with Engine::TypeRegistry::Global(); later calls do nothing. The framework's
// own types come first: RegisterFrameworkTypes registers them, then these.
void RegisterScreenTypes();

template <class T>
Engine::FieldList<T>& AddCanvasElementFields(Engine::FieldList<T>& fields) {
    return fields.Field("showTime", &CanvasElement::showTime).Field("hideTime", &CanvasElement::hideTime);
}

template <class T>
Engine::FieldList<T>& AddBaseButtonFields(Engine::FieldList<T>& fields) {
    return fields.Field("target", &BaseButton::target).Field("onClick", &BaseButton::onClick);
}

template <class T>
Engine::FieldList<T>& AddImageToogleButtonFields(Engine::FieldList<T>& fields) {
    return fields.Field("image", &ImageToogleButton::image)
        .Field("turnOnSprite", &ImageToogleButton::turnOnSprite)
        .Field("turnOffSprite", &ImageToogleButton::turnOffSprite);
}

template <class T>
Engine::FieldList<T>& AddSimpleToogleButtonFields(Engine::FieldList<T>& fields) {
    return fields.Field("kob", &SimpleToogleButton::kob)
        .Field("kobToogleOffColor", &SimpleToogleButton::kobToogleOffColor)
        .Field("kobToogleOnColor", &SimpleToogleButton::kobToogleOnColor)
        .Field("kobToogleOffPosition", &SimpleToogleButton::kobToogleOffPosition)
        .Field("kobToogleOnPosition", &SimpleToogleButton::kobToogleOnPosition)
        .Field("holder", &SimpleToogleButton::holder)
        .Field("holderToogleOffColor", &SimpleToogleButton::holderToogleOffColor)
        .Field("holderToogleOnColor", &SimpleToogleButton::holderToogleOnColor);
}

}  // namespace Pellum::UI
