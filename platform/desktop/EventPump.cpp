/*
 * Drains SDL's event queue and forwards each event by its type: pointer, finger and key events
 * change the engine's input state, quit, focus and pause go to the runtime, and controllers being
 * plugged in or out go to Controllers. Handle does the sorting and leaves window and finger events
 * to helpers of their own. Positions pass through ToScreen before the engine sees them. What lasts
 * between events is the finger table, the paused flag, which filters out repeated notifications,
 * and the exposed flag, which stays set until TakeExposed collects it.
 */
#include "platform/desktop/EventPump.hpp"

#include <algorithm>
#include <utility>

#include "platform/desktop/Controllers.hpp"
#include "platform/desktop/Window.hpp"

namespace Desktop {
namespace {

using Engine::KeyCode;

// Keys outside the letter, digit and function-key runs that ToKeyCode works out by offset. Two
// scancodes may share a KeyCode, as both Enter keys do, but a scancode listed twice would only
// ever give its first entry.
constexpr std::pair<SDL_Scancode, KeyCode> KeyTable[] = {
    {SDL_SCANCODE_ESCAPE, KeyCode::Escape},       {SDL_SCANCODE_SPACE, KeyCode::Space},
    {SDL_SCANCODE_RETURN, KeyCode::Return},       {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
    {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace}, {SDL_SCANCODE_TAB, KeyCode::Tab},
    {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},     {SDL_SCANCODE_UP, KeyCode::UpArrow},
    {SDL_SCANCODE_DOWN, KeyCode::DownArrow},      {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
    {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},    {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
    {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},   {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
    {SDL_SCANCODE_RCTRL, KeyCode::RightControl},  {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
    {SDL_SCANCODE_RALT, KeyCode::RightAlt},       {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
};

// SDL numbers the middle button before the right one, so the index cannot be had by subtracting
// one. Extra buttons give -1.
int MouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// The three objects are held by reference and must outlive the pump.
EventPump::EventPump(Engine::Runtime& runtime, const Window& window, Controllers& controllers)
    : runtime(runtime), window(window), controllers(controllers) {}

KeyCode EventPump::ToKeyCode(SDL_Scancode scancode) {
    // The offset needs KeyCode's letters to be consecutive, as SDL's are: SDL_SCANCODE_C is two
    // past SDL_SCANCODE_A and so gives KeyCode::A + 2. The digits and function keys below rely on
    // the same.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (scancode - SDL_SCANCODE_A));
    // SDL numbers the digit row 1..9 then 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (scancode - SDL_SCANCODE_1));
    if (scancode == SDL_SCANCODE_0) return KeyCode::Alpha0;
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (scancode - SDL_SCANCODE_F1));
    for (const auto& [sdl, key] : KeyTable) {
        if (sdl == scancode) return key;
    }
    return KeyCode::None;
}

// Searches upwards through ToKeyCode itself, so the two directions cannot disagree. Where several
// scancodes share a key the lowest wins: Return gives the main Enter key (40), not the keypad's
// (88). KeyCode::None matches at once at code 0, which is SDL_SCANCODE_UNKNOWN.
SDL_Scancode EventPump::ToScancode(KeyCode key) {
    for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
        const auto scancode = static_cast<SDL_Scancode>(code);
        if (ToKeyCode(scancode) == key) return scancode;
    }
    return SDL_SCANCODE_UNKNOWN;
}

// With a window of 800 x 600 points and a drawable of 1600 x 1200 pixels, the window point (100,
// 50) becomes (200, 1200 - 100) = (200, 1100).
Engine::Vec2 EventPump::ToScreen(float windowX, float windowY) const {
    int pointsW = 1, pointsH = 1, pixelsW = 1, pixelsH = 1;
    window.GetSize(pointsW, pointsH);
    window.GetDrawableSize(pixelsW, pixelsH);
    // The scale is taken afresh on each call, so a resize or a move to a display of another
    // density needs no handling. The lower bound of 1 avoids dividing by zero.
    const float scaleX = static_cast<float>(pixelsW) / static_cast<float>(std::max(pointsW, 1));
    const float scaleY = static_cast<float>(pixelsH) / static_cast<float>(std::max(pointsH, 1));
    return {windowX * scaleX, static_cast<float>(pixelsH) - windowY * scaleY};
}

// Undoes ToScreen: in the same 800 x 600 window, (200, 1100) goes back to x = 200 * 800 / 1600 =
// 100 and y = (1200 - 1100) * 600 / 1200 = 50.
void EventPump::ToWindow(Engine::Vec2 screen, float& windowX, float& windowY) const {
    int pointsW = 1, pointsH = 1, pixelsW = 1, pixelsH = 1;
    window.GetSize(pointsW, pointsH);
    window.GetDrawableSize(pixelsW, pixelsH);
    windowX = screen.x * static_cast<float>(pointsW) / static_cast<float>(std::max(pixelsW, 1));
    windowY = (static_cast<float>(pixelsH) - screen.y) * static_cast<float>(pointsH) /
              static_cast<float>(std::max(pixelsH, 1));
}

void EventPump::Pump() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
}

void EventPump::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            runtime.RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            OnWindowEvent(event.window);
            break;
        // The app events and the window events below share one paused flag, so whichever comes
        // last decides.
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_MOUSEMOTION:
            // Touches arrive as touches; SDL's mouse copies of them are dropped.
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Engine::Input::SetMousePosition(
                    ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID) {
                // The position goes first, so that the press or release lands where it happened
                // even when no motion event came before it.
                Engine::Input::SetMousePosition(
                    ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
                Engine::Input::SetMouseButton(MouseButton(event.button.button),
                                              event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(event.tfinger);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key makes SDL send repeated key-downs; dropping them leaves one press and one
            // release.
            if (!event.key.repeat) {
                const KeyCode key = ToKeyCode(event.key.keysym.scancode);
                if (key != KeyCode::None) Engine::Input::SetKey(key, event.type == SDL_KEYDOWN);
            }
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
            controllers.OnEvent(event);
            break;
        default:
            break;
    }
}

void EventPump::OnWindowEvent(const SDL_WindowEvent& event) {
    // A window replaced while opening (to drop multisampling) may still have events queued.
    if (event.windowID != window.GetId()) return;
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            runtime.FocusChanged().Raise(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            runtime.FocusChanged().Raise(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            SetPaused(true);
            break;
        // Several of these can arrive for a single restore. SetPaused swallows the repeats, while
        // exposed is set each time because the old contents may be gone.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetPaused(false);
            exposed = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            exposed = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            runtime.RequestQuit();
            break;
        default:
            break;
    }
}

// Raises PauseChanged only on a real change: a window that is minimised and then reported hidden
// notifies its listeners once.
void EventPump::SetPaused(bool value) {
    if (paused == value) return;
    paused = value;
    runtime.PauseChanged().Raise(value);
}

void EventPump::OnFinger(const SDL_TouchFingerEvent& event) {
    int pointsW = 1, pointsH = 1;
    window.GetSize(pointsW, pointsH);
    // Finger positions come normalised to the window.
    const Engine::Vec2 at =
        ToScreen(event.x * static_cast<float>(pointsW), event.y * static_cast<float>(pointsH));
    if (event.type == SDL_FINGERDOWN) {
        // Only a finger going down passes true to Find. Motion and lifting pass false, and a
        // negative id drops the event, so a finger that got no slot is ignored.
        const int id = fingers.Find(event.fingerId, true);
        if (id >= 0) Engine::Input::TouchDown(id, at);
        return;
    }
    const int id = fingers.Find(event.fingerId, false);
    if (id < 0) return;
    if (event.type == SDL_FINGERMOTION) {
        Engine::Input::TouchMove(id, at);
    } else {
        // The slot is released only after the engine has been told of the lift, since the id
        // belongs to this finger until then.
        Engine::Input::TouchUp(id, at);
        fingers.Release(event.fingerId);
    }
}

}  // namespace Desktop
