#include "platform/gl/State.hpp"

namespace Gl {
namespace {

constexpr GLenum Capabilities[] = {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_POLYGON_OFFSET_FILL,
                                   GL_SCISSOR_TEST};
static_assert(std::size(Capabilities) == static_cast<std::size_t>(State::Switch::Count));

}  // namespace

void State::Set(Switch which, bool on) {
    std::uint8_t& known = switches[static_cast<std::size_t>(which)];
    if (known == static_cast<std::uint8_t>(on)) return;
    const GLenum capability = Capabilities[static_cast<std::size_t>(which)];
    if (on) {
        glEnable(capability);
    } else {
        glDisable(capability);
    }
    if (which == Switch::Blend && on && !blendFunctionSet) {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        blendFunctionSet = true;
    }
    known = static_cast<std::uint8_t>(on);
}

void State::DepthMask(bool on) {
    if (depthMask == static_cast<std::uint8_t>(on)) return;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
    depthMask = static_cast<std::uint8_t>(on);
}

void State::FrontFace(GLenum face) {
    if (frontFace == face) return;
    glFrontFace(face);
    frontFace = face;
}

void State::UseProgram(GLuint id) {
    if (program == id) return;
    glUseProgram(id);
    program = id;
}

void State::BindVertexArray(GLuint id) {
    if (vertexArray == id) return;
    glBindVertexArray(id);
    vertexArray = id;
}

void State::BindArrayBuffer(GLuint id) {
    if (arrayBuffer == id) return;
    glBindBuffer(GL_ARRAY_BUFFER, id);
    arrayBuffer = id;
}

void State::BindTexture(GLuint unit, GLuint texture) {
    if (textures[unit] != texture) Bind(unit, texture);
}

void State::EditTexture(GLuint texture) {
    Bind(0, texture);
}

void State::Bind(GLuint unit, GLuint texture) {
    if (activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + unit);
        activeUnit = unit;
    }
    if (textures[unit] == texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    textures[unit] = texture;
}

void State::BindFramebuffer(GLuint id) {
    if (framebuffer == id) return;
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    framebuffer = id;
}

void State::Viewport(int width, int height) {
    if (viewportWidth == width && viewportHeight == height) return;
    glViewport(0, 0, width, height);
    viewportWidth = width;
    viewportHeight = height;
}

void State::ForgetBindings() {
    program = vertexArray = arrayBuffer = framebuffer = UnknownName;
    textures.fill(UnknownName);
}

}  // namespace Gl
