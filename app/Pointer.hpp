#pragma once
// Drives the engine's input state the way a finger would, one frame at a time, for the bot and the
// script runner. Every step is a coroutine that the runner resumes once per frame before the tick.
#include <string_view>

#include "platform/engine/Math.hpp"
#include "platform/engine/Routine.hpp"

namespace App {

// Screen pixel of a point in canvas reference units (1080 × 1920, origin bottom left).
Engine::Vec2 CanvasToScreen(Engine::Vec2 canvasPoint);
// Screen pixel at the centre of the UI object at `path`; throws std::runtime_error when there is none.
Engine::Vec2 ScreenPointOfUiObject(std::string_view path);
// Screen pixel of a world point seen by the main camera.
Engine::Vec2 ScreenPointOfWorld(const Engine::Vec3& world);

// Waits `seconds` of game time (unscaled), at least one frame.
Engine::Routine WaitSeconds(float seconds);
// Press, hold for a frame, release.
Engine::Routine Tap(Engine::Vec2 screen);
// Press at `from`, move in steps to `to` over `seconds`, release there.
Engine::Routine Drag(Engine::Vec2 from, Engine::Vec2 to, float seconds);

}  // namespace App
