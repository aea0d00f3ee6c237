/*
 * Smooths the unscaled frame time in the update and prints it in the late update, so the reading
 * goes on while the game's time scale is 0.
 */
#include "framework/devpanel/FPSDisplay.hpp"

#include <cstdio>

#include "platform/engine/Input.hpp"
#include "platform/engine/Overlay.hpp"
#include "platform/engine/Runtime.hpp"

namespace Pellum::Utils {

namespace {
// The counter is only meaningful against the frame rate the game is made for.
constexpr int CountedFrameRate = 60;
constexpr float Smoothing = 0.1f;
}  // namespace

void FPSDisplay::FormatText(float deltaTime, std::array<char, 48>& out) {
    std::snprintf(out.data(), out.size(), "%.1f ms (%.0f fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
}

void FPSDisplay::Start() {
    Engine::GetTime().targetFrameRate = CountedFrameRate;
}

void FPSDisplay::Update() {
    // Moves a tenth of the way to the newest frame time. Starting from 0, frames of 16.7 ms give
    // 1.67 and then 3.17 ms, so the reading needs some frames to settle.
    deltaTime += (Engine::GetTime().unscaledDeltaTime - deltaTime) * Smoothing;
}

void FPSDisplay::LateUpdate() {
    const int height = Engine::Screen::height;
    FormatText(deltaTime, text);
    // Multiplying first keeps the integer division from giving 0: a height of 1920 yields 38 and
    // 76.
    Engine::Overlay::Label(text.data(), {0, 0},
                           {static_cast<float>(Engine::Screen::width), static_cast<float>(height * 2 / 100)},
                           {height * 2 / 50, color});
}

}  // namespace Pellum::Utils
