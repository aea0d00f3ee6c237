#pragma once
// Turns SDL's events into the engine's input state and the runtime's notifications, so that the game
// cannot tell this front end from a test or the headless bot: the mouse is the pointer (primary,
// secondary and middle buttons), touches are touches (several at once, by finger), keys are keys.
// Window focus becomes FocusChanged; minimising (or the system sending the app to the background)
// becomes PauseChanged(true) and restoring PauseChanged(false). Closing the window requests quit.
//
// Screen points are drawable pixels with the origin at the bottom-left, so SDL's window points are
// scaled by the high-DPI factor and flipped.
#include <SDL.h>

#include <cstdint>
#include <utility>

#include "platform/engine/FingerSlots.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Runtime.hpp"

namespace Desktop {

class Controllers;
class Window;

class EventPump {
public:
    EventPump(Engine::Runtime& runtime, const Window& window, Controllers& controllers);

    // Handles every pending event.
    void Pump();
    void Handle(const SDL_Event& event);
    bool IsPaused() const { return paused; }
    // Whether the window's contents were lost (uncovered, shown again) since the last call: the next
    // frame must be drawn even when nothing in it changed.
    bool TakeExposed() { return std::exchange(exposed, false); }

    // Window points to screen points, and back (for events posted by tests and scripts).
    Engine::Vec2 ToScreen(float windowX, float windowY) const;
    void ToWindow(Engine::Vec2 screen, float& windowX, float& windowY) const;

    static Engine::KeyCode ToKeyCode(SDL_Scancode scancode);
    static SDL_Scancode ToScancode(Engine::KeyCode key);

private:
    void OnWindowEvent(const SDL_WindowEvent& event);
    void OnFinger(const SDL_TouchFingerEvent& event);
    void SetPaused(bool value);

    Engine::Runtime& runtime;
    const Window& window;
    Controllers& controllers;
    Engine::FingerSlots<SDL_FingerID> fingers;
    bool paused = false;
    bool exposed = false;
};

}  // namespace Desktop
