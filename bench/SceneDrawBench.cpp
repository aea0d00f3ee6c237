// The draw of one frame of a race with a full board (the shipped game, full-board-race.txt) into an
// offscreen 540 × 960 target on Mesa: the scene and interface passes as the desktop window issues
// them, until the GPU (llvmpipe: the CPU) has finished. The context is EGL's surfaceless one, so the
// benchmark needs no display.
#include <benchmark/benchmark.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "app/Drivers.hpp"
#include "app/GameHost.hpp"
#include "app/Script.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/gl/FramePasses.hpp"
#include "platform/ui/StandardSprites.hpp"

namespace {

constexpr int Width = 540;
constexpr int Height = 960;
constexpr float Step = 1.0f / 60.0f;
constexpr float RaceSeconds = 2;  // into the race before the measured frame

// A GL 3.3 core context without a surface, drawing into a framebuffer of its own.
class OffscreenTarget {
public:
    bool Open() {
        // Mesa's own choice of platform: the one that needs no window system.
        setenv("EGL_PLATFORM", "surfaceless", 0);
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return false;
        const EGLint config[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig chosen = nullptr;
        EGLint found = 0;
        if (!eglBindAPI(EGL_OPENGL_API) || !eglChooseConfig(display, config, &chosen, 1, &found))
            return false;
        const EGLint version[] = {EGL_CONTEXT_MAJOR_VERSION,
                                  3,
                                  EGL_CONTEXT_MINOR_VERSION,
                                  3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                  EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_NONE};
        context = eglCreateContext(display, found > 0 ? chosen : nullptr, EGL_NO_CONTEXT, version);
        if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context))
            return false;
        glGenRenderbuffers(2, renderbuffers);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, Width, Height);
        glBindRenderbuffer(GL_RENDERBUFFER, renderbuffers[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width, Height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, renderbuffers[1]);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    ~OffscreenTarget() {
        if (context == EGL_NO_CONTEXT) return;
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteRenderbuffers(2, renderbuffers);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, context);
        eglTerminate(display);
    }

private:
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;
    GLuint renderbuffers[2] = {};
};

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void BM_RaceFrameDraw(benchmark::State& state) {
    OffscreenTarget target;
    if (!target.Open()) {
        state.SkipWithError("no surfaceless EGL context with OpenGL 3.3");
        return;
    }
    App::HostOptions options;
    options.assets = std::string(VOSSARY_SOURCE_DIR) + "/assets";
    options.memoryStore = true;
    options.seed = 1;
    App::GameHost host(options);
    Engine::Runtime& runtime = host.GetRuntime();
    Engine::Screen::SetSize(Width, Height);
    UI::RegisterStandardSprites();
    auto& driver = Engine::GameObject::Create("Drivers").AddComponent<App::ScriptDriver>(
        App::LoadScript(std::string(VOSSARY_SOURCE_DIR) + "/bench/full-board-race.txt"));
    while (!driver.IsDone() && !runtime.IsQuitRequested()) runtime.Tick(Step);
    for (float passed = 0; passed < RaceSeconds; passed += Step) runtime.Tick(Step);
    if (!driver.GetFailure().empty()) {
        state.SkipWithError(driver.GetFailure().c_str());
        return;
    }
    Gl::FramePasses passes;
    const auto draw = [&] {
        passes.Draw(runtime, Width, Height, true);
        glFinish();
    };
    draw();  // the meshes' and glyphs' uploads
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) draw();
    // The rasterizer's threads work while the main thread waits: the process's CPU time per frame
    // counts them all, and moves less with the machine's load than the real time does.
    state.counters["processCpuMs"] =
        benchmark::Counter((ProcessCpuSeconds() - cpuBefore) * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_RaceFrameDraw)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
