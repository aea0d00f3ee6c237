#pragma once
// Turns the page's events into the engine's input state and the runtime's notifications, as the
// desktop's event pump does for SDL: touches are touches (several at once, by finger), the mouse is the
// pointer, keys are keys by their position on the keyboard. The page being hidden becomes
// PauseChanged(true) and shown again PauseChanged(false); window focus becomes FocusChanged. The
// browser's back gesture (a history entry popped) is reported as Escape, as on a phone's back key;
// when nothing on screen takes it and `leavesOnBack` says so (the first screen), the page goes back.
//
// The page's main thread hears the events and hands them over (game.js calls the functions below
// through vossary_touch and its kin); the page learns from here which keys the game takes.
//
// Screen points are canvas pixels with the origin at the bottom-left: the page's CSS pixels are scaled
// by the canvas' pixel ratio and flipped. The canvas fills the viewport from its top-left corner.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/FingerSlots.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Subscriptions.hpp"

namespace Web {

class PageInput {
public:
    // The numbers the page sends for a touch's and the mouse's events.
    enum class TouchPhase { Start, Move, End, Cancel };
    enum class MousePhase { Move, Down, Up };

    // Takes the page's events until destroyed (one at a time).
    PageInput(Engine::Runtime& runtime, std::function<bool()> leavesOnBack);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // The canvas' size in CSS pixels and in drawn pixels, for the mapping to screen points.
    void SetCanvasSize(Engine::Vec2 cssPixels, Engine::Vec2 pixels);
    bool IsPaused() const { return paused; }

    Engine::Vec2 ToScreen(float cssX, float cssY) const;
    void OnTouch(TouchPhase phase, long identifier, Engine::Vec2 at);
    void OnMouse(MousePhase phase, int button, Engine::Vec2 at);
    // `index` into the keys the page was told of.
    void OnKey(int index, bool pressed);
    void OnVisibility(bool hidden);
    void OnFocus(bool focused);
    void OnBack();

private:
    void SettleBack();
    void OnBackUnanswered() { backUnanswered = true; }

    Engine::Runtime& runtime;
    std::function<bool()> leavesOnBack;
    std::vector<std::pair<std::string, Engine::KeyCode>> keys;
    Engine::Subscriptions hooks;
    bool backPending = false;     // a back gesture the screens have not had yet
    bool backUnanswered = false;  // no screen took the last one
    Engine::Vec2 scale{1};
    float height = 0;
    Engine::FingerSlots<long> fingers;
    bool paused = false;
};

}  // namespace Web
