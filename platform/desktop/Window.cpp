/*
 * Opens an SDL window with an OpenGL context and passes finished frames on to the screen. Open
 * decides how many samples to ask for and may call Create more than once; Create leaves either
 * both handles set or neither, and Close takes an attempt back. The other methods use those
 * handles, so Open must have succeeded first.
 */
#include "platform/desktop/Window.hpp"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>
#include <string_view>

#include "platform/engine/ErrorLog.hpp"
#include "platform/gl/Gl.hpp"

namespace Desktop {
namespace {

constexpr int AutomaticSamples = 4;

// SDL reads these attributes when the window and context are made, so they are set before both.
// They persist between attempts, which is why zero samples are written out too.
void RequestContext(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
}

}  // namespace

Window::~Window() {
    Close();
}

void Window::Close() {
    // The context goes before its window. Clearing both handles lets Close run again, as it does
    // from the destructor after a failed Create.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    context = nullptr;
    window = nullptr;
}

bool Window::Create(const WindowSettings& settings, int samples) {
    RequestContext(samples);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              settings.width, settings.height, flags);
    if (window) context = SDL_GL_CreateContext(window);
    // A missing window leaves the context null as well, so this one test covers both failures.
    if (!context) {
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window, context);
    return true;
}

bool Window::Open(const WindowSettings& settings) {
    const bool automatic = settings.msaaSamples < 0;
    const int samples = automatic ? AutomaticSamples : settings.msaaSamples;
    // Multisampling is a nicety: a driver that cannot do it gets a plain context.
    bool opened = (samples > 0 && Create(settings, samples)) || Create(settings, 0);
    // The renderer is asked about only once a context is current. With -1, 4 samples are tried
    // first and a software renderer is then reopened with none; an explicit 4 is kept on either.
    if (opened && automatic && samples > 0 && Gl::IsSoftwareRenderer()) {
        Close();
        opened = Create(settings, 0);
    }
    if (!opened) {
        Engine::ErrorLog::Error(std::string("the window could not be opened: ") + SDL_GetError());
        return false;
    }
    // Where vsync is refused (or, as under Xvfb, has no effect) the loop's own pacing keeps the rate.
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return true;
}

unsigned Window::GetId() const {
    return SDL_GetWindowID(window);
}

void Window::GetDrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

void Window::GetSize(int& width, int& height) const {
    SDL_GetWindowSize(window, &width, &height);
}

void Window::Submit() {
    glFlush();
}

void Window::Swap() {
    SDL_GL_SwapWindow(window);
}

}  // namespace Desktop
