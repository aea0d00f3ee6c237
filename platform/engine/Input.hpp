#pragma once
// What the player is doing with the device this frame, and the size of the screen. The front end (or
// a test, or the headless bot) feeds it before each frame; game code only reads it. Screen points are
// in pixels with the origin at the bottom-left corner and y up.
//
// Edges ("down this frame", "up this frame", a touch that began or ended) last until EndFrame(),
// which the runtime calls at the end of every frame.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"

namespace Engine {

// The window the game draws into, in pixels. Headless it stays at the portrait reference size.
struct Screen {
    static inline int width = 1080;
    static inline int height = 1920;
    static inline float dpi = 160;

    static void SetSize(int newWidth, int newHeight) {
        width = newWidth;
        height = newHeight;
    }
};

// clang-format off
enum class KeyCode : std::uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Escape, Space, Return, Backspace, Tab, BackQuote,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};
// clang-format on

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0};
    Vec2 deltaPosition{0};  // movement this frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // ---- reading ----
    static Vec2 GetMousePosition();
    // Buttons 0 (primary), 1 (secondary), 2 (middle); any other index reads as up.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int GetTouchCount();
    static const Touch& GetTouch(int index);
    // A press that both began and ended within the last frame still counts as having begun.
    static bool HasTouchBegun(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // Names as authored: the key code's own name ("Escape", "Alpha1", "A") or the short form ("escape",
    // "1", "a", "space", "return", "enter"); letter case does not matter. Unknown names give None.
    static KeyCode KeyFromName(std::string_view name);
    static bool GetKeyDown(std::string_view name) { return GetKeyDown(KeyFromName(name)); }

    // ---- feeding ----
    static void SetMousePosition(Vec2 position);
    // The button's level now; the down and up edges follow from the previous level.
    static void SetMouseButton(int button, bool held);
    // Moves the pointer and sets the primary button in one call.
    static void SetPointer(Vec2 position, bool held);

    static void TouchDown(int fingerId, Vec2 position);
    static void TouchMove(int fingerId, Vec2 position);
    static void TouchUp(int fingerId, Vec2 position);
    static void TouchCancel(int fingerId);

    static void SetKey(KeyCode key, bool held);
    // A tap: down and up within this frame.
    static void PressKey(KeyCode key);

    // Clears this frame's edges: ended touches go, the others become stationary.
    static void EndFrame();
    // Everything up and released, no touches (tests start from here).
    static void Reset();

private:
    struct TouchRecord {
        Touch touch;
        bool began = false;
    };
    static TouchRecord* FindTouch(int fingerId);
    static std::vector<TouchRecord>& Touches();
};

}  // namespace Engine
