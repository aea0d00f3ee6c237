#pragma once
// The frame's picture: the 3-D scene, then the interface over it. A frame is drawn only when it would
// differ from the last one worked out (something moved, animated, faded in or out, or the drawable
// was resized) or when the caller asks; otherwise the GL is left alone and the screen keeps showing
// the last frame drawn, so an idle screen costs no drawing.
#include "platform/engine/Runtime.hpp"
#include "platform/gl/SceneRenderer.hpp"
#include "platform/gl/UiRenderer.hpp"

namespace Gl {

class FramePasses {
public:
    // True when it drew, and the host has a frame to present.
    bool Draw(Engine::Runtime& runtime, int width, int height, bool always = false);
    long GetDrawnFrames() const { return drawnFrames; }

private:
    SceneRenderer scene;
    UiRenderer ui;
    long drawnFrames = 0;
};

}  // namespace Gl
