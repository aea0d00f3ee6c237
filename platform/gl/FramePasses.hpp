#pragma once
// The frame's picture: the 3-D scene, then the interface over it. A frame is drawn only when it would
// differ from the last one worked out (something moved, animated, faded in or out, or the drawable
// was resized) or when the caller asks; otherwise the GL is left alone and the screen keeps showing
// the last frame drawn, so an idle screen costs no drawing. The scene may be drawn at a fraction of
// the drawable's size and stretched over it (ScaledTarget), the interface always at full size.
#include "platform/engine/Runtime.hpp"
#include "platform/gl/ScaledTarget.hpp"
#include "platform/gl/SceneRenderer.hpp"
#include "platform/gl/State.hpp"
#include "platform/gl/UiRenderer.hpp"

namespace Gl {

class FramePasses {
public:
    // True when it drew, and the host has a frame to present. `sceneScale`: the fraction of the
    // drawable's size the scene is drawn at (1: full size).
    bool Draw(Engine::Runtime& runtime, int width, int height, bool always = false, float sceneScale = 1);
    long GetDrawnFrames() const { return drawnFrames; }

private:
    State state;  // first: the passes set the context's state through it
    SceneRenderer scene{state};
    UiRenderer ui{state};
    ScaledTarget target{state};
    long drawnFrames = 0;
};

}  // namespace Gl
