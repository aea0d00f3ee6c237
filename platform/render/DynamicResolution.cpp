/*
 * Averages frame intervals over windows of 30 and moves the scale one step per judged window at
 * most; a window between the two thresholds changes nothing but breaks a run of roomy ones.
 */
#include "platform/render/DynamicResolution.hpp"

#include <algorithm>

namespace Render {

void DynamicResolution::AddFrame(float interval, float budget) {
    // Written as negations so that NaN is skipped too.
    if (!(interval > 0) || interval > HitchSeconds || !(budget > 0)) return;
    sum += interval;
    if (++frames < WindowFrames) return;
    const float mean = sum / static_cast<float>(frames);
    sum = 0;
    frames = 0;
    if (mean > budget * SlowAbove) {
        scale = std::max(Lowest, scale - Step);
        roomyWindows = 0;
    } else if (mean <= budget * RoomBelow) {
        if (++roomyWindows >= RoomyWindowsToRise) {
            scale = std::min(1.0f, scale + Step);
            roomyWindows = 0;
        }
    } else {
        roomyWindows = 0;
    }
}

}  // namespace Render
