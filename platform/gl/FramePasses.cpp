/*
 * Each frame first has the scene and then the interface work out what they would show, and draws
 * both when either changed or the caller insists. A scaled scene is submitted between the target's
 * Begin and End, so the interface that follows is at full size.
 */
#include "platform/gl/FramePasses.hpp"

#include <algorithm>
#include <cmath>

namespace Gl {

bool FramePasses::Draw(Engine::Runtime& runtime, int width, int height, bool always, float sceneScale) {
    const bool scaled = sceneScale < 1;
    // Rounds to the nearest pixel but never below 1: a height of 3 at 0.1 would otherwise give 0.
    const auto part = [&](int size) { return std::max(1, static_cast<int>(std::lround(size * sceneScale))); };
    const int sceneWidth = scaled ? part(width) : width;
    const int sceneHeight = scaled ? part(height) : height;
    // Both are prepared every frame, so that each compares with its own frame before.
    const bool sceneChanged = scene.Prepare(runtime, sceneWidth, sceneHeight);
    const bool uiChanged = ui.Prepare(runtime, width, height);
    if (!sceneChanged && !uiChanged && !always) return false;
    if (scaled) target.Begin(sceneWidth, sceneHeight);
    scene.Submit();
    if (scaled) target.End(width, height);
    ui.Submit();
    ++drawnFrames;
    return true;
}

}  // namespace Gl
