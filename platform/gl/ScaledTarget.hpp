#pragma once
// An offscreen colour and depth target for drawing at a fraction of the drawable's size, then
// stretched over it with a filtered full-screen triangle: the dynamic resolution of the 3-D scene,
// which leaves the drawable itself (a window, a page's canvas) at its size, so that changing the scale
// reallocates no screen buffers and the interface stays sharp.
#include "platform/gl/Gl.hpp"
#include "platform/gl/State.hpp"

namespace Gl {

class ScaledTarget {
public:
    explicit ScaledTarget(State& state);
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Draws go to a target of `width` × `height` pixels from here on.
    void Begin(int width, int height);
    // Stretches the target over the drawable's `width` × `height` pixels; draws go to the drawable.
    void End(int width, int height);

private:
    State& state;
    GLuint program = 0;
    FullScreenTriangle triangle;
    GLuint framebuffer = 0;
    GLuint color = 0;  // texture
    GLuint depth = 0;  // renderbuffer
    int targetWidth = 0;
    int targetHeight = 0;
};

}  // namespace Gl
