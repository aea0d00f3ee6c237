// The record of the GL state against the GL's own: a call it leaves out is one whose state the GL
// holds already, also once objects are deleted and while a texture is edited.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/desktop/Window.hpp"
#include "platform/gl/State.hpp"

namespace {

GLuint Bound(GLenum binding) {
    GLint name = 0;
    glGetIntegerv(binding, &name);
    return static_cast<GLuint>(name);
}

TEST(GlState, LeavesOutOnlyWhatTheGlHoldsAlready) {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    {
        Desktop::Window window;
        ASSERT_TRUE(window.Open({}));
        Gl::State state;

        state.Set(Gl::State::Switch::Blend, false);
        state.Set(Gl::State::Switch::Blend, true);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(Bound(GL_BLEND_SRC_RGB), GLuint(GL_ONE)) << "premultiplied, though first switched off";
        EXPECT_EQ(Bound(GL_BLEND_DST_ALPHA), GLuint(GL_ONE_MINUS_SRC_ALPHA));

        // The GL unbinds what is deleted and may give its name out again.
        GLuint first = 0, second = 0;
        glGenVertexArrays(1, &first);
        state.BindVertexArray(first);
        glDeleteVertexArrays(1, &first);
        state.ForgetBindings();
        glGenVertexArrays(1, &second);
        state.BindVertexArray(second);
        EXPECT_EQ(Bound(GL_VERTEX_ARRAY_BINDING), second);

        // A texture being edited is on the active unit, wherever it and others are bound for drawing.
        GLuint textures[2] = {};
        glGenTextures(2, textures);
        state.BindTexture(0, textures[0]);
        state.BindTexture(2, textures[1]);
        state.EditTexture(textures[0]);
        EXPECT_EQ(Bound(GL_ACTIVE_TEXTURE), GLuint(GL_TEXTURE0));
        EXPECT_EQ(Bound(GL_TEXTURE_BINDING_2D), textures[0]);
        state.BindTexture(2, textures[1]);  // bound there already: the active unit stays
        EXPECT_EQ(Bound(GL_ACTIVE_TEXTURE), GLuint(GL_TEXTURE0));
        glActiveTexture(GL_TEXTURE2);
        EXPECT_EQ(Bound(GL_TEXTURE_BINDING_2D), textures[1]);

        glDeleteTextures(2, textures);
        glDeleteVertexArrays(1, &second);
    }
    SDL_Quit();
}

}  // namespace
