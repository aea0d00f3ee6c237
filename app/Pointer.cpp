/*
 * Turns places in the game into screen points and plays finger gestures there through the engine's
 * pointer input. The point is worked out once, before Tap or Drag starts, so a gesture does not
 * follow an object that moves. Each gesture sets the pointer and then yields, which lets a frame
 * see that state before the next change. They all write the same pointer, so gestures must run one
 * after another.
 */
#include "app/Pointer.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/Parsing.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace App {
namespace {

UI::Canvas* RootCanvas() {
    std::vector<UI::Canvas*> canvases;
    Engine::Runtime::Current().FindObjectsOfType(canvases);
    for (UI::Canvas* canvas : canvases) {
        // Nested canvases are passed over; the first root canvas found is used.
        if (canvas->IsRootCanvas()) return canvas;
    }
    return nullptr;
}

}  // namespace

Engine::Vec2 CanvasToScreen(Engine::Vec2 canvasPoint) {
    UI::Canvas* canvas = RootCanvas();
    if (!canvas) throw std::runtime_error("there is no canvas to tap on");
    const auto& rect = static_cast<const UI::RectTransform&>(canvas->GetTransform());
    const UI::Rect local = rect.GetRect();
    // The rect is measured from the pivot, so its lower left corner is added first. With a centred
    // pivot on 1080 × 1920 that corner is (-540, -960), and the point (100, 200) becomes (-440,
    // -760).
    const Engine::Vec3 world = rect.TransformPoint({local.x + canvasPoint.x, local.y + canvasPoint.y, 0});
    return {world.x, world.y};
}

Engine::Vec2 ScreenPointOfUiObject(std::string_view path) {
    Engine::GameObject* object = Engine::Runtime::Current().FindObject(path);
    if (!object) throw std::runtime_error("no object at " + Quote(path));
    // The path may name any object, so the transform's type is tested here.
    const auto* rect = dynamic_cast<const UI::RectTransform*>(&object->GetTransform());
    if (!rect) throw std::runtime_error(Quote(path) + " is not a UI object");
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre.
    const Engine::Vec3 centre = (corners[0] + corners[2]) * 0.5f;
    return {centre.x, centre.y};
}

Engine::Vec2 ScreenPointOfWorld(const Engine::Vec3& world) {
    Render::Camera* camera = Render::Camera::GetMain();
    if (!camera) throw std::runtime_error("there is no main camera");
    const Engine::Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

Engine::Routine WaitSeconds(float seconds) {
    const double until = Engine::GetTime().unscaledTime + seconds;
    do {
        // The yield comes before the test, so even a wait of 0 takes a frame. The small tolerance
        // keeps rounding in the summed frame times from costing an extra one.
        co_await Engine::NextFrame{};
    } while (Engine::GetTime().unscaledTime + 1e-6 < until);
}

Engine::Routine Tap(Engine::Vec2 screen) {
    Engine::Input::SetPointer(screen, true);
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    Engine::Input::SetPointer(screen, false);
    // The release gets a frame of its own; otherwise the caller's next press could overwrite it
    // unseen.
    co_await Engine::NextFrame{};
}

Engine::Routine Drag(Engine::Vec2 from, Engine::Vec2 to, float seconds) {
    Engine::Input::SetPointer(from, true);
    co_await Engine::NextFrame{};
    co_await Engine::NextFrame{};
    const double start = Engine::GetTime().unscaledTime;
    for (;;) {
        // The floor of 1e-3 avoids a division by zero for a drag of 0 seconds: `t` is 0 on the
        // first pass and reaches 1 on a later frame. In a drag of 0.5 seconds, `t` is 0.5 after
        // 0.25.
        const float t = std::clamp(
            static_cast<float>((Engine::GetTime().unscaledTime - start) / std::max(seconds, 1e-3f)), 0.0f,
            1.0f);
        Engine::Input::SetPointer(from + (to - from) * t, true);
        co_await Engine::NextFrame{};
        // The test follows the yield, so the pointer is held at `to` for a frame before the drag
        // goes on to its release.
        if (t >= 1) break;
    }
    co_await Engine::NextFrame{};
    Engine::Input::SetPointer(to, false);
    co_await Engine::NextFrame{};
}

}  // namespace App
