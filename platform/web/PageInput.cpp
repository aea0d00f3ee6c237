/*
 * Turns the page's events into engine input. The exported C functions receive each event, convert
 * its point to screen pixels where it has one, and pass it to the single PageInput through
 * s_input; without one the event is dropped. Touches, mouse and keys go on to Engine::Input,
 * visibility and focus to the runtime's events. A back gesture takes two steps: it is played as an
 * Escape press, and a LateUpdate hook then decides whether to leave the page.
 */
#include "platform/web/PageInput.hpp"

#include <emscripten.h>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Input.hpp"

namespace Web {
namespace {

using Engine::KeyCode;

constexpr std::pair<std::string_view, KeyCode> KeyTable[] = {
    {"Escape", KeyCode::Escape},
    {"Space", KeyCode::Space},
    {"Enter", KeyCode::Return},
    {"NumpadEnter", KeyCode::Return},
    {"Backspace", KeyCode::Backspace},
    {"Tab", KeyCode::Tab},
    {"Backquote", KeyCode::BackQuote},
    {"ArrowUp", KeyCode::UpArrow},
    {"ArrowDown", KeyCode::DownArrow},
    {"ArrowLeft", KeyCode::LeftArrow},
    {"ArrowRight", KeyCode::RightArrow},
    {"ShiftLeft", KeyCode::LeftShift},
    {"ShiftRight", KeyCode::RightShift},
    {"ControlLeft", KeyCode::LeftControl},
    {"ControlRight", KeyCode::RightControl},
    {"AltLeft", KeyCode::LeftAlt},
    {"AltRight", KeyCode::RightAlt},
};

// Every key the game knows, by the page's name of its place on the keyboard; the page sends a key as
// its index here.
std::vector<std::pair<std::string, KeyCode>> KnownKeys() {
    // The order fixes each key's index: letters take 0 to 25, digits 26 to 35, F1 to F12 36 to 47,
    // and KeyTable starts at 48. So "Digit1" is 27.
    std::vector<std::pair<std::string, KeyCode>> keys;
    // Counts on the enum's values running without gaps from A, Alpha0 and F1.
    const auto offset = [](KeyCode first, int index) {
        return static_cast<KeyCode>(static_cast<int>(first) + index);
    };
    for (int i = 0; i < 26; ++i)
        keys.emplace_back(std::string("Key") + static_cast<char>('A' + i), offset(KeyCode::A, i));
    for (int i = 0; i < 10; ++i) keys.emplace_back("Digit" + std::to_string(i), offset(KeyCode::Alpha0, i));
    for (int i = 0; i < 12; ++i) keys.emplace_back("F" + std::to_string(i + 1), offset(KeyCode::F1, i));
    for (const auto& [name, key] : KeyTable) keys.emplace_back(std::string(name), key);
    return keys;
}

// Browsers number the buttons primary, middle, secondary; the engine primary, secondary, middle.
int MouseButton(int button) {
    // The page's 1 (middle) becomes the engine's 2, and its 2 becomes 1. Further buttons give -1,
    // which OnMouse ignores.
    constexpr int Buttons[] = {0, 2, 1};
    return button >= 0 && button < 3 ? Buttons[button] : -1;
}

PageInput* s_input = nullptr;  // the page has one

// Tells the page the names of the keys the game takes (those it keeps from the browser).
EM_JS(void, TellKnownKeys, (const char* const* names, int count), {
    var codes = [];
    for (var i = 0; i < count; ++i) codes.push(UTF8ToString(HEAP32[(names >> 2) + i]));
    Module.page.keys(codes);
});

EM_JS(void, KeepBackEntry, (), { Module.page.keepBack(); });

EM_JS(void, LeavePage, (), { Module.page.leave(); });

}  // namespace

// The page's events, as game.js hands them over: points in CSS pixels from the canvas' top-left corner.
extern "C" {

// The phase arrives as a bare number and is cast, so the page's numbering has to match TouchPhase;
// the same holds for MousePhase below.
EMSCRIPTEN_KEEPALIVE void vossary_touch(int phase, int identifier, float x, float y) {
    if (s_input)
        s_input->OnTouch(static_cast<PageInput::TouchPhase>(phase), identifier, s_input->ToScreen(x, y));
}

EMSCRIPTEN_KEEPALIVE void vossary_mouse(int phase, int button, float x, float y) {
    if (s_input) s_input->OnMouse(static_cast<PageInput::MousePhase>(phase), button, s_input->ToScreen(x, y));
}

EMSCRIPTEN_KEEPALIVE void vossary_key(int index, int pressed) {
    if (s_input) s_input->OnKey(index, pressed != 0);
}

EMSCRIPTEN_KEEPALIVE void vossary_hidden(int hidden) {
    if (s_input) s_input->OnVisibility(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void vossary_focus(int focused) {
    if (s_input) s_input->OnFocus(focused != 0);
}

EMSCRIPTEN_KEEPALIVE void vossary_back() {
    if (s_input) s_input->OnBack();
}

}  // extern "C"

// The name pointers stay good during the call because keys is already filled and is not changed
// here; the page's side copies them into its own strings. s_input is set last, so events reach
// only an object whose hooks are in place.
PageInput::PageInput(Engine::Runtime& runtime, std::function<bool()> leavesOnBack)
    : runtime(runtime), leavesOnBack(std::move(leavesOnBack)), keys(KnownKeys()) {
    std::vector<const char*> names;
    for (const auto& key : keys) names.push_back(key.first.c_str());
    TellKnownKeys(names.data(), static_cast<int>(names.size()));
    hooks.Add(runtime.BackUnanswered(), this, &PageInput::OnBackUnanswered);
    hooks.Add(runtime.GetHooks(Engine::Phase::LateUpdate), this, &PageInput::SettleBack);
    s_input = this;
}

PageInput::~PageInput() {
    s_input = nullptr;
}

// A canvas of 400 by 800 CSS pixels drawn at 800 by 1600 gives a scale of 2 both ways. A CSS size
// of zero is divided as 1, which keeps the scale finite.
void PageInput::SetCanvasSize(Engine::Vec2 cssPixels, Engine::Vec2 pixels) {
    scale = {pixels.x / (cssPixels.x > 0 ? cssPixels.x : 1), pixels.y / (cssPixels.y > 0 ? cssPixels.y : 1)};
    height = pixels.y;
}

// The page measures y downwards, the engine upwards from the bottom edge. With a scale of 2 and a
// height of 1600, the CSS point (100, 50) becomes (200, 1500).
Engine::Vec2 PageInput::ToScreen(float cssX, float cssY) const {
    return {cssX * scale.x, height - cssY * scale.y};
}

void PageInput::OnTouch(TouchPhase phase, long identifier, Engine::Vec2 at) {
    if (phase == TouchPhase::Start) {
        const int id = fingers.Find(identifier, true);
        if (id >= 0) Engine::Input::TouchDown(id, at);
        return;
    }
    // A move, end or cancel whose touch has no id is ignored, such as one whose start got none.
    const int id = fingers.Find(identifier, false);
    if (id < 0) return;
    if (phase == TouchPhase::Move) {
        Engine::Input::TouchMove(id, at);
        return;
    }
    if (phase == TouchPhase::End) {
        Engine::Input::TouchUp(id, at);
    } else {
        Engine::Input::TouchCancel(id);
    }
    // Released only after the engine has heard the end, once the id is no longer needed.
    fingers.Release(identifier);
}

void PageInput::OnMouse(MousePhase phase, int button, Engine::Vec2 at) {
    // The position goes first, so a press or release is taken at its own point and not at the last
    // move's.
    Engine::Input::SetMousePosition(at);
    if (phase == MousePhase::Move) return;
    const int engineButton = MouseButton(button);
    if (engineButton >= 0) Engine::Input::SetMouseButton(engineButton, phase == MousePhase::Down);
}

void PageInput::OnKey(int index, bool pressed) {
    if (index >= 0 && index < static_cast<int>(keys.size()))
        Engine::Input::SetKey(keys[index].second, pressed);
}

void PageInput::OnVisibility(bool hidden) {
    // A repeated report is dropped, so PauseChanged is raised only on a real change.
    if (paused == hidden) return;
    paused = hidden;
    runtime.PauseChanged().Raise(hidden);
}

void PageInput::OnFocus(bool focused) {
    runtime.FocusChanged().Raise(focused);
}

// Clearing backUnanswered keeps the outcome of an earlier gesture from deciding this one.
void PageInput::OnBack() {
    Engine::Input::PressKey(KeyCode::Escape);
    backPending = true;
    backUnanswered = false;
}

// The frame after a back gesture: the screens have had the key.
void PageInput::SettleBack() {
    if (!backPending) return;
    backPending = false;
    // Leaving takes an unanswered gesture, a callback that was given and its yes. The middle test
    // matters because calling an empty std::function throws. In every other case the page is told
    // to keep its back entry.
    if (backUnanswered && leavesOnBack && leavesOnBack()) {
        LeavePage();
    } else {
        KeepBackEntry();
    }
}

}  // namespace Web
