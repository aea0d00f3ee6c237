/*
 * Draws a scene into an offscreen framebuffer of a chosen size and stretches its colour over
 * framebuffer 0. Begin creates the GL objects on first use, binds the framebuffer and reallocates
 * storage when the size changes; End switches back and draws a full-screen triangle that samples
 * the texture. End relies on an earlier Begin, which makes the texture it samples.
 */
#include "platform/gl/ScaledTarget.hpp"

namespace Gl {
namespace {

constexpr GLuint SceneUnit = 2;

constexpr const char* StretchVertex = R"(
out vec2 v_uv;
void main() {
    vec2 corner = FullScreenCorner();
    v_uv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)";

constexpr const char* StretchFragment = R"(
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_scene;
out vec4 o_color;
void main() {
    o_color = vec4(texture(u_scene, v_uv).rgb, 1.0);
}
)";

}  // namespace

ScaledTarget::ScaledTarget(State& state) : state(state) {
    program = Gl::BuildProgram("stretch", StretchVertex, StretchFragment);
    state.UseProgram(program);
    // The sampler's unit stays with the program, so End only has to bind the texture to that unit.
    glUniform1i(glGetUniformLocation(program, "u_scene"), SceneUnit);
}

ScaledTarget::~ScaledTarget() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &color);
    glDeleteRenderbuffers(1, &depth);
    glDeleteProgram(program);
    state.ForgetBindings();
}

void ScaledTarget::Begin(int width, int height) {
    if (!framebuffer) {
        glGenFramebuffers(1, &framebuffer);
        color = Gl::CreateTexture(state);
        glGenRenderbuffers(1, &depth);
    }
    // Bound before the size check, so that a frame of unchanged size still draws here after the
    // early return.
    state.BindFramebuffer(framebuffer);
    if (width == targetWidth && height == targetHeight) return;
    targetWidth = width;
    targetHeight = height;
    state.EditTexture(color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
}

void ScaledTarget::End(int width, int height) {
    state.BindFramebuffer(0);
    state.Viewport(width, height);
    // Blending is left as it is: the scene is opaque, and the interface blends next.
    state.Set(State::Switch::DepthTest, false);
    state.Set(State::Switch::CullFace, false);
    state.UseProgram(program);
    state.BindTexture(SceneUnit, color);
    triangle.Draw(state);
}

}  // namespace Gl
