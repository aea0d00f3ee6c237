#pragma once
// The GL state the passes set, as they last set it: a call reaches the GL only when it changes
// something. In the browser every WebGL call is validated and encoded on the thread that draws (the
// game's worker), so a frame pays for what changes, not for what each pass would set to be sure. One
// per context, and everything that draws in it sets these through it (it cannot see what others
// set). What it has not set yet is unknown, so the first call of each goes through.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/gl/Gl.hpp"

namespace Gl {

class State {
public:
    // The switches the passes turn on and off.
    enum class Switch : std::size_t { DepthTest, CullFace, Blend, PolygonOffsetFill, ScissorTest, Count };
    // The units the passes sample: the interface's glyphs (0) and pictures (1), the scaled scene (2),
    // each with a texture of its own, so that none is bound again in a frame.
    static constexpr std::size_t TextureUnits = 3;

    // Blending is always of premultiplied colours (one, one minus the source's alpha): the function
    // is set when blending is first switched on.
    void Set(Switch which, bool on);
    void DepthMask(bool on);
    void FrontFace(GLenum face);
    void UseProgram(GLuint program);
    void BindVertexArray(GLuint vertexArray);
    // The array buffer binding is the context's (unlike the element buffer's, which is the bound
    // vertex array's own and is left to it).
    void BindArrayBuffer(GLuint buffer);
    // A 2-D texture on `unit`, for drawing with (the active unit is left to the call's needs).
    void BindTexture(GLuint unit, GLuint texture);
    // A 2-D texture on unit 0, left active, for changing its image or its parameters.
    void EditTexture(GLuint texture);
    void BindFramebuffer(GLuint framebuffer);
    void Viewport(int width, int height);

    // After deleting objects that may be bound: the GL unbinds them, and may hand their names out again.
    void ForgetBindings();

private:
    void Bind(GLuint unit, GLuint texture);

    static constexpr std::uint8_t Unknown = 2;
    static constexpr GLuint UnknownName = ~GLuint(0);

    std::array<std::uint8_t, static_cast<std::size_t>(Switch::Count)> switches{Unknown, Unknown, Unknown,
                                                                               Unknown, Unknown};
    bool blendFunctionSet = false;
    std::uint8_t depthMask = Unknown;
    GLenum frontFace = 0;
    GLuint program = UnknownName;
    GLuint vertexArray = UnknownName;
    GLuint arrayBuffer = UnknownName;
    GLuint framebuffer = UnknownName;
    GLuint activeUnit = UnknownName;
    std::array<GLuint, TextureUnits> textures{UnknownName, UnknownName, UnknownName};
    int viewportWidth = -1;
    int viewportHeight = -1;
};

}  // namespace Gl
