#pragma once
// The game's pointer path in a test scene: a canvas with a full-screen touch pad and the input
// manager that turns its state into the catalogue's pointer events.
#include "framework/input/InputManager.hpp"
#include "framework/input/Touchpad.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Testing {

inline Pellum::UI::Touchpad& BuildPointerScene() {
    Engine::GameObject& canvas = ::UI::CreateUIObject("Canvas");
    canvas.AddComponent<::UI::Canvas>();
    canvas.AddComponent<::UI::CanvasScaler>();
    Engine::GameObject& pad = ::UI::CreateUIObject("Touchpad", &canvas);
    auto& rect = static_cast<::UI::RectTransform&>(pad.GetTransform());
    rect.SetAnchors(Engine::Vec2(0), Engine::Vec2(1));
    rect.SetSizeDelta(Engine::Vec2(0));
    pad.AddComponent<::UI::Image>();
    Pellum::UI::Touchpad& touchpad = pad.AddComponent<Pellum::UI::Touchpad>();
    Engine::GameObject::Create("InputManager").AddComponent<Pellum::Core::InputManager>();
    return touchpad;
}

}  // namespace Testing
