/*
 * Remembers the GL state last set through it and skips calls that would change nothing. Most
 * setters pass through Change, which compares, calls GL and then records the value. This holds
 * only while the same state is not altered by direct GL calls; ForgetBindings drops the remembered
 * object names so that the next binds reach GL again.
 */
#include "platform/gl/State.hpp"

namespace Gl {
namespace {

// In the order of State::Switch, which indexes it; the assertion below checks only the count.
constexpr GLenum Capabilities[] = {GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_POLYGON_OFFSET_FILL,
                                   GL_SCISSOR_TEST};
static_assert(std::size(Capabilities) == static_cast<std::size_t>(State::Switch::Count));

// Sets `known` to `value` through `set` unless it holds it already.
template <typename T, typename Setter>
void Change(T& known, T value, Setter set) {
    if (known == value) return;
    set(value);
    known = value;
}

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
    // The blend function is set once, when blending is first turned on. It expects colours already
    // multiplied by their alpha.
    if (which == Switch::Blend && on && !blendFunctionSet) {
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        blendFunctionSet = true;
    }
    known = static_cast<std::uint8_t>(on);
}

void State::DepthMask(bool on) {
    Change(depthMask, static_cast<std::uint8_t>(on),
           [on](std::uint8_t) { glDepthMask(on ? GL_TRUE : GL_FALSE); });
}

void State::FrontFace(GLenum face) {
    Change(frontFace, face, [](GLenum value) { glFrontFace(value); });
}

void State::UseProgram(GLuint id) {
    Change(program, id, [](GLuint value) { glUseProgram(value); });
}

void State::BindVertexArray(GLuint id) {
    Change(vertexArray, id, [](GLuint value) { glBindVertexArray(value); });
}

void State::BindArrayBuffer(GLuint id) {
    Change(arrayBuffer, id, [](GLuint value) { glBindBuffer(GL_ARRAY_BUFFER, value); });
}

void State::BindTexture(GLuint unit, GLuint texture) {
    // On a match the active unit stays as it was, so callers cannot rely on `unit` being active
    // afterwards.
    if (textures[unit] != texture) Bind(unit, texture);
}

void State::EditTexture(GLuint texture) {
    // Goes to Bind directly because texture edits act on the active unit. If unit 0 already held
    // texture 7 while unit 2 was active, BindTexture(0, 7) would do nothing and an upload would
    // land in unit 2's texture.
    Bind(0, texture);
}

void State::Bind(GLuint unit, GLuint texture) {
    // The unit comes first, since glBindTexture binds to whichever one is active.
    Change(activeUnit, unit, [](GLuint value) { glActiveTexture(GL_TEXTURE0 + value); });
    Change(textures[unit], texture, [](GLuint value) { glBindTexture(GL_TEXTURE_2D, value); });
}

void State::BindFramebuffer(GLuint id) {
    Change(framebuffer, id, [](GLuint value) { glBindFramebuffer(GL_FRAMEBUFFER, value); });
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
