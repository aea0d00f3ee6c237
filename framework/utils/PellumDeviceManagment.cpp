/*
 * Classifies the device by the screen's width-to-height ratio alone; 1536 by 2048 gives 0.75 and
 * passes.
 */
#include "framework/utils/PellumDeviceManagment.hpp"

#include "platform/engine/Input.hpp"

namespace Pellum::Utils {

namespace {
constexpr float TabletAspect = 0.7f;
}

bool PellumDeviceManagment::IsTablet() {
    // Checked first because the ratio divides by the height.
    if (Engine::Screen::height <= 0) return false;
    return static_cast<float>(Engine::Screen::width) / static_cast<float>(Engine::Screen::height) >
           TabletAspect;
}

}  // namespace Pellum::Utils
