/*
 * Turns raw device events into a per-frame view of mouse, keys and touches. The feeding calls
 * update levels and record edges, the reading calls only look at them, and EndFrame drops the
 * edges so that each is seen for one frame. Buttons and keys live in `s_state`, touches in the
 * list behind Touches(), with one record per finger id.
 */
#include "platform/engine/Input.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace Engine {
namespace {

constexpr int ButtonCount = 3;
constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);

// Level and edges of one button or key. Edges accumulate until EndFrame, so a press and release
// within one frame leaves both `down` and `up` set with `held` false.
struct Edges {
    bool held = false;
    bool down = false;
    bool up = false;

    void Set(bool now) {
        // Repeating the same level, as key repeat does, raises no new edge.
        if (now && !held) down = true;
        if (!now && held) up = true;
        held = now;
    }
};

struct State {
    Vec2 mousePosition{0};
    std::array<Edges, ButtonCount> buttons{};
    std::array<Edges, KeyCount> keys{};
};

State s_state;

bool IsButton(int button) {
    return button >= 0 && button < ButtonCount;
}

// Indexes without a range check, so the key must be below KeyCode::Count.
Edges& KeyEdges(KeyCode key) {
    return s_state.keys[static_cast<std::size_t>(key)];
}

// Key code names in enum order, for lookups by authored name.
// clang-format off
constexpr std::array<std::string_view, KeyCount> KeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "Escape", "Space", "Return", "Backspace", "Tab", "BackQuote",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on

// Short forms as players and designers write them.
struct Alias {
    std::string_view name;
    KeyCode key;
};
constexpr std::array<Alias, 11> KeyAliases = {{
    {"enter", KeyCode::Return},
    {"esc", KeyCode::Escape},
    {"`", KeyCode::BackQuote},
    {"up", KeyCode::UpArrow},
    {"down", KeyCode::DownArrow},
    {"left", KeyCode::LeftArrow},
    {"right", KeyCode::RightArrow},
    {"left shift", KeyCode::LeftShift},
    {"right shift", KeyCode::RightShift},
    {"left ctrl", KeyCode::LeftControl},
    {"right ctrl", KeyCode::RightControl},
}};

bool SameLetters(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal reads as many characters from `b` as `a` has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: std::tolower is undefined for negative values other than EOF,
               // which a plain char may hold.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// ---- reading ----

Vec2 Input::GetMousePosition() {
    return s_state.mousePosition;
}

bool Input::GetMouseButton(int button) {
    return IsButton(button) && s_state.buttons[button].held;
}
bool Input::GetMouseButtonDown(int button) {
    return IsButton(button) && s_state.buttons[button].down;
}
bool Input::GetMouseButtonUp(int button) {
    return IsButton(button) && s_state.buttons[button].up;
}

int Input::GetTouchCount() {
    return static_cast<int>(Touches().size());
}

const Touch& Input::GetTouch(int index) {
    // An index outside 0 to GetTouchCount() - 1 makes at() throw std::out_of_range; a negative one
    // wraps to a huge value and throws too.
    return Touches().at(static_cast<std::size_t>(index)).touch;
}

bool Input::HasTouchBegun(int index) {
    return Touches().at(static_cast<std::size_t>(index)).began;
}

bool Input::GetKey(KeyCode key) {
    // KeyCode::None reads as released, since SetKey ignores it.
    return KeyEdges(key).held;
}
bool Input::GetKeyDown(KeyCode key) {
    return KeyEdges(key).down;
}
bool Input::GetKeyUp(KeyCode key) {
    return KeyEdges(key).up;
}

KeyCode Input::KeyFromName(std::string_view name) {
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) {
        // Relies on Alpha0 to Alpha9 being consecutive in the enum: "7" gives Alpha0 + 7, which is
        // Alpha7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    }
    // The position in KeyNames is the key code, so both lists must keep the same order. Slot 0 is
    // "None", which is also the result when nothing matches.
    for (std::size_t i = 1; i < KeyNames.size(); ++i) {
        if (SameLetters(name, KeyNames[i])) return static_cast<KeyCode>(i);
    }
    for (const Alias& alias : KeyAliases) {
        if (SameLetters(name, alias.name)) return alias.key;
    }
    return KeyCode::None;
}

// ---- feeding ----

void Input::SetMousePosition(Vec2 position) {
    s_state.mousePosition = position;
}

void Input::SetMouseButton(int button, bool held) {
    if (IsButton(button)) s_state.buttons[button].Set(held);
}

void Input::SetPointer(Vec2 position, bool held) {
    SetMousePosition(position);
    SetMouseButton(0, held);
}

void Input::TouchDown(int fingerId, Vec2 position) {
    // Reusing the record keeps finger ids unique in the list, which FindTouch depends on as it
    // returns the first match.
    if (TouchRecord* existing = FindTouch(fingerId)) {
        // A finger that lifts and lands again within one frame starts over.
        existing->touch = Touch{fingerId, position, Vec2(0), TouchPhase::Began};
        existing->began = true;
        return;
    }
    Touches().push_back({Touch{fingerId, position, Vec2(0), TouchPhase::Began}, true});
}

void Input::TouchMove(int fingerId, Vec2 position) {
    TouchRecord* record = FindTouch(fingerId);
    // A finger that has lifted or was cancelled stays as it is until EndFrame removes it or
    // TouchDown restarts it.
    if (!record || record->touch.phase == TouchPhase::Ended || record->touch.phase == TouchPhase::Canceled)
        return;
    Touch& touch = record->touch;
    if (position == touch.position) return;
    // Several moves in one frame add up: from x 10 to 14 to 20 gives a delta of 10.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
    // A new touch stays Began for its whole first frame even if it moves, so readers do not miss
    // the start.
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

void Input::TouchUp(int fingerId, Vec2 position) {
    // The last movement is applied first, because TouchMove ignores a touch that is already Ended.
    TouchMove(fingerId, position);
    if (TouchRecord* record = FindTouch(fingerId)) record->touch.phase = TouchPhase::Ended;
}

void Input::TouchCancel(int fingerId) {
    // No position comes with a cancel, so the touch keeps its last known one.
    if (TouchRecord* record = FindTouch(fingerId)) record->touch.phase = TouchPhase::Canceled;
}

void Input::SetKey(KeyCode key, bool held) {
    if (key != KeyCode::None) KeyEdges(key).Set(held);
}

void Input::PressKey(KeyCode key) {
    // For a released key this sets both edges and leaves it up. A key that is already held gets
    // only the up edge.
    SetKey(key, true);
    SetKey(key, false);
}

void Input::EndFrame() {
    for (Edges& button : s_state.buttons) button.down = button.up = false;
    for (Edges& key : s_state.keys) key.down = key.up = false;
    auto& touches = Touches();
    // Finished touches must go before the loop below, which would otherwise turn them into
    // Stationary ones that never end.
    std::erase_if(touches, [](const TouchRecord& record) {
        return record.touch.phase == TouchPhase::Ended || record.touch.phase == TouchPhase::Canceled;
    });
    for (TouchRecord& record : touches) {
        record.touch.phase = TouchPhase::Stationary;
        record.touch.deltaPosition = Vec2(0);
        record.began = false;
    }
}

void Input::Reset() {
    // Clears levels as well as edges, unlike EndFrame, and raises no up edges for what was held.
    s_state = State{};
    Touches().clear();
}

// The pointer is valid only until the touch list next grows or shrinks, so callers use it at once.
Input::TouchRecord* Input::FindTouch(int fingerId) {
    for (TouchRecord& record : Touches()) {
        if (record.touch.fingerId == fingerId) return &record;
    }
    return nullptr;
}

std::vector<Input::TouchRecord>& Input::Touches() {
    static std::vector<TouchRecord> touches = [] {
        std::vector<TouchRecord> list;
        // Room for ten touches up front, so the list does not reallocate in play until an eleventh
        // is down.
        list.reserve(10);
        return list;
    }();
    return touches;
}

}  // namespace Engine
