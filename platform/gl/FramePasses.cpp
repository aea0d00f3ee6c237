#include "platform/gl/FramePasses.hpp"

namespace Gl {

bool FramePasses::Draw(Engine::Runtime& runtime, int width, int height, bool always) {
    // Both are prepared every frame, so that each compares with its own frame before.
    const bool sceneChanged = scene.Prepare(runtime, width, height);
    const bool uiChanged = ui.Prepare(runtime, width, height);
    if (!sceneChanged && !uiChanged && !always) return false;
    scene.Submit();
    ui.Submit();
    ++drawnFrames;
    return true;
}

}  // namespace Gl
