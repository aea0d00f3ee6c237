#pragma once
// An offscreen colour and depth target for drawing at a fraction of the drawable's size, then
// stretched over it: the dynamic resolution of the 3-D scene where the screen itself cannot be
// resized (a desktop window). A multisampled drawable cannot be stretched into, so over one the target
// is not available and the caller draws at full size.
#include "platform/gl/Gl.hpp"

namespace Gl {

class ScaledTarget {
public:
    ScaledTarget();
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    bool IsAvailable() const { return available; }
    // Draws go to a target of `width` × `height` pixels from here on.
    void Begin(int width, int height);
    // Stretches the target over the drawable's `width` × `height` pixels; draws go to the drawable.
    void End(int width, int height);

private:
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {};  // colour, depth
    int targetWidth = 0;
    int targetHeight = 0;
    bool available = false;
};

}  // namespace Gl
