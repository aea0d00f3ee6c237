#include "platform/web/PageInput.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <functional>
#include <string_view>
#include <utility>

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

KeyCode ToKeyCode(std::string_view code) {
    const auto offset = [](KeyCode first, int index) {
        return static_cast<KeyCode>(static_cast<int>(first) + index);
    };
    if (code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z')
        return offset(KeyCode::A, code[3] - 'A');
    if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9')
        return offset(KeyCode::Alpha0, code[5] - '0');
    if (code.size() >= 2 && code.size() <= 3 && code[0] == 'F') {
        const int number = code.size() == 2 ? code[1] - '0' : (code[1] - '0') * 10 + (code[2] - '0');
        if (number >= 1 && number <= 12) return offset(KeyCode::F1, number - 1);
    }
    for (const auto& [name, key] : KeyTable) {
        if (name == code) return key;
    }
    return KeyCode::None;
}

// Browsers number the buttons primary, middle, secondary; the engine primary, secondary, middle.
int MouseButton(int button) {
    constexpr int Buttons[] = {0, 2, 1};
    return button >= 0 && button < 3 ? Buttons[button] : -1;
}

PageInput& Of(void* user) {
    return *static_cast<PageInput*>(user);
}

EM_BOOL Touch(int type, const EmscriptenTouchEvent* event, void* user) {
    PageInput& input = Of(user);
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& point = event->touches[i];
        if (!point.isChanged) continue;
        input.OnTouch(type, point.identifier,
                      input.ToScreen(static_cast<float>(point.targetX), static_cast<float>(point.targetY)));
    }
    return EM_TRUE;  // no scrolling, zooming or copied mouse events
}

EM_BOOL Mouse(int type, const EmscriptenMouseEvent* event, void* user) {
    PageInput& input = Of(user);
    input.OnMouse(type, event->button,
                  input.ToScreen(static_cast<float>(event->clientX), static_cast<float>(event->clientY)));
    return EM_FALSE;
}

EM_BOOL Key(int type, const EmscriptenKeyboardEvent* event, void* user) {
    if (event->repeat) return EM_TRUE;
    const bool known = ToKeyCode(event->code) != KeyCode::None;
    if (known) Of(user).OnKey(event->code, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return known ? EM_TRUE : EM_FALSE;
}

EM_BOOL Visibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    Of(user).OnVisibility(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL Focus(int type, const EmscriptenFocusEvent*, void* user) {
    Of(user).OnFocus(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

// A history entry of the game's own, so the back gesture pops it instead of leaving the page. The
// entry is pushed again once the game took the back, or the page goes back past it when it did not.
EM_JS(void, ListenForBack, (void* user), {
    history.pushState({vossary : true}, "");
    Module.vossaryBack = function() {
        Module._vossary_back(user);
    };
    window.addEventListener("popstate", Module.vossaryBack);
});

EM_JS(void, StopListeningForBack, (), {
    if (Module.vossaryBack) window.removeEventListener("popstate", Module.vossaryBack);
    Module.vossaryBack = null;
});

EM_JS(void, KeepBackEntry, (), { history.pushState({vossary : true}, ""); });

EM_JS(void, LeavePage, (), { history.back(); });

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vossary_back(void* user) {
    Of(user).OnBack();
}

PageInput::PageInput(Engine::Runtime& runtime, const char* canvas, std::function<bool()> leavesOnBack)
    : runtime(runtime), leavesOnBack(std::move(leavesOnBack)) {
    emscripten_set_touchstart_callback(canvas, this, EM_TRUE, Touch);
    emscripten_set_touchmove_callback(canvas, this, EM_TRUE, Touch);
    emscripten_set_touchend_callback(canvas, this, EM_TRUE, Touch);
    emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, Touch);
    // A drag that leaves the canvas still ends: moves and releases are heard on the whole window.
    emscripten_set_mousedown_callback(canvas, this, EM_TRUE, Mouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Mouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Key);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, Visibility);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Focus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, Focus);
    ListenForBack(this);
    hooks.Add(runtime.BackUnanswered(), this, &PageInput::OnBackUnanswered);
    hooks.Add(runtime.GetHooks(Engine::Phase::LateUpdate), this, &PageInput::SettleBack);
}

PageInput::~PageInput() {
    StopListeningForBack();
    emscripten_html5_remove_all_event_listeners();
}

void PageInput::SetCanvasSize(Engine::Vec2 cssPixels, Engine::Vec2 pixels) {
    scale = {pixels.x / (cssPixels.x > 0 ? cssPixels.x : 1), pixels.y / (cssPixels.y > 0 ? cssPixels.y : 1)};
    height = pixels.y;
}

Engine::Vec2 PageInput::ToScreen(float cssX, float cssY) const {
    return {cssX * scale.x, height - cssY * scale.y};
}

void PageInput::OnTouch(int type, long identifier, Engine::Vec2 at) {
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
        const int id = fingers.Find(identifier, true);
        if (id >= 0) Engine::Input::TouchDown(id, at);
        return;
    }
    const int id = fingers.Find(identifier, false);
    if (id < 0) return;
    if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
        Engine::Input::TouchMove(id, at);
        return;
    }
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
        Engine::Input::TouchUp(id, at);
    } else {
        Engine::Input::TouchCancel(id);
    }
    fingers.Release(identifier);
}

void PageInput::OnMouse(int type, int button, Engine::Vec2 at) {
    Engine::Input::SetMousePosition(at);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) return;
    const int engineButton = MouseButton(button);
    if (engineButton >= 0) Engine::Input::SetMouseButton(engineButton, type == EMSCRIPTEN_EVENT_MOUSEDOWN);
}

void PageInput::OnKey(const char* code, bool pressed) {
    Engine::Input::SetKey(ToKeyCode(code), pressed);
}

void PageInput::OnVisibility(bool hidden) {
    if (paused == hidden) return;
    paused = hidden;
    runtime.PauseChanged().Raise(hidden);
}

void PageInput::OnFocus(bool focused) {
    runtime.FocusChanged().Raise(focused);
}

void PageInput::OnBack() {
    Engine::Input::PressKey(KeyCode::Escape);
    backPending = true;
    backUnanswered = false;
}

// The frame after a back gesture: the screens have had the key.
void PageInput::SettleBack() {
    if (!backPending) return;
    backPending = false;
    if (backUnanswered && leavesOnBack && leavesOnBack()) {
        LeavePage();
    } else {
        KeepBackEntry();
    }
}

}  // namespace Web
