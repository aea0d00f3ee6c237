#include "platform/web/Host.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "platform/audio/Mixer.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Input.hpp"
#include "platform/gl/FramePasses.hpp"
#include "platform/render/DynamicResolution.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/web/AudioOutput.hpp"
#include "platform/web/PageInput.hpp"
#include "platform/web/Vibration.hpp"

namespace Web {
namespace {

// Phones report pixel ratios of 3 and more; past 2 the extra pixels cost more than they show.
constexpr float MaxPixelRatio = 2;
constexpr double NominalFrameMs = 1000.0 / 60.0;

class Session {
public:
    Session(Engine::Runtime& runtime, PageQueries queries)
        : runtime(runtime), queries(std::move(queries)), input(runtime, this->queries.leavesOnBack) {}
    ~Session();

    bool Open();
    void Frame();
    // The lost context's renderers go; the restored one gets new ones with all their GPU objects.
    void OnContextLost();
    void OnContextRestored();
    const std::string& Locate(std::string_view name);
    // The canvas' new size in CSS pixels and the device's pixel ratio, taken in at the next frame.
    void OnCanvasResized(double cssWidth, double cssHeight, double ratio);

private:
    bool CreateContext();
    void FollowViewport();
    void PublishState();
    void PublishRendering();

    Engine::Runtime& runtime;
    PageQueries queries;
    std::string answer;  // the last query's text, kept for the page to read
    std::string state;   // the game's facts as the page last heard them
    std::string newState;
    PageInput input;
    Vibration vibration;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<Gl::FramePasses> passes;
    int width = 0;
    int height = 0;
    // The canvas' size and the pixel ratio as the page reported them last, and whether the frames have
    // yet to follow them.
    double cssWidth = 0;
    double cssHeight = 0;
    float devicePixelRatio = 1;
    bool resized = false;
    // The scene's drawing scale; the canvas keeps its size, so a change reallocates no page buffers.
    Render::DynamicResolution resolution;
    double previous = -1;  // milliseconds of the last frame; below 0 before the first
    bool drawn = false;
    bool contextLost = false;
    int contextRestores = 0;
    bool soundAttached = false;
};

std::unique_ptr<Session> s_session;

// The page's side of the game's worker is Module.page (game.js).
EM_JS(void, ShowStartFailure, (const char* reason), { Module.page.startFailed(UTF8ToString(reason)); });

// Tells the page (and the load-time benchmark) that the game is on screen.
EM_JS(void, ReportFirstFrame, (), { Module.page.firstFrame(); });

// The drawing scale, whether the WebGL context is lost, how often it came back and the canvas' size in
// pixels.
EM_JS(void, ReportRendering, (float scale, int lost, int restores, int width, int height),
      { Module.page.rendering(scale, lost != 0, restores, width, height); });

EM_JS(void, ReportState, (const char* text), { Module.page.state(UTF8ToString(text)); });

// The canvas' size in CSS pixels and the device's pixel ratio, as the page reported them at the start.
EM_JS(void, GetStartSize, (double* size), {
    var start = Module.page.size;
    for (var i = 0; i < 3; ++i) HEAPF64[(size >> 3) + i] = start[i];
});

EM_BOOL OnLost(int, const void*, void*) {
    s_session->OnContextLost();
    return EM_TRUE;  // handled: the browser may restore the context
}

EM_BOOL OnRestored(int, const void*, void*) {
    s_session->OnContextRestored();
    return EM_TRUE;
}

Session::~Session() {
    if (soundAttached) runtime.GetService<Audio::Mixer>().SetDevice(nullptr);
    passes.reset();
    if (context > 0) emscripten_webgl_destroy_context(context);
}

bool Session::CreateContext() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    context = emscripten_webgl_create_context(CanvasSelector, &attributes);
    if (context <= 0) return false;
    emscripten_webgl_make_context_current(context);
    passes = std::make_unique<Gl::FramePasses>();
    return true;
}

bool Session::Open() {
    if (!CreateContext()) {
        constexpr const char* Reason = "this browser has no WebGL 2";
        Engine::ErrorLog::Error(Reason);
        ReportStartFailure(Reason);
        return false;
    }
    double size[3];
    GetStartSize(size);
    OnCanvasResized(size[0], size[1], size[2]);
    FollowViewport();
    emscripten_set_webglcontextlost_callback(CanvasSelector, nullptr, EM_FALSE, OnLost);
    emscripten_set_webglcontextrestored_callback(CanvasSelector, nullptr, EM_FALSE, OnRestored);
    soundAttached = AttachAudio(runtime.GetService<Audio::Mixer>());
    return true;
}

void Session::OnContextLost() {
    contextLost = true;
    // Their objects died with the context; deleting them now does nothing (after the restore it would
    // be an error).
    passes.reset();
    PublishRendering();
}

void Session::OnContextRestored() {
    emscripten_webgl_destroy_context(context);
    context = 0;
    if (!CreateContext()) {
        Engine::ErrorLog::Error("the WebGL context came back unusable");
        return;
    }
    contextLost = false;
    ++contextRestores;
    PublishRendering();
}

void Session::OnCanvasResized(double newCssWidth, double newCssHeight, double ratio) {
    cssWidth = newCssWidth;
    cssHeight = newCssHeight;
    devicePixelRatio = ratio > 0 ? static_cast<float>(ratio) : 1;
    resized = true;
}

void Session::FollowViewport() {
    resized = false;
    const float pixelRatio = std::min(devicePixelRatio, MaxPixelRatio);  // canvas pixels per CSS pixel
    const int newWidth = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio)));
    const int newHeight = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio)));
    if (newWidth != width || newHeight != height) {
        width = newWidth;
        height = newHeight;
        emscripten_set_canvas_element_size(CanvasSelector, width, height);
        PublishRendering();
    }
    Engine::Screen::SetSize(width, height);
    Engine::Screen::dpi = UI::CanvasScaler::PointsPerInch * pixelRatio;  // a CSS pixel is a point
    input.SetCanvasSize({static_cast<float>(cssWidth), static_cast<float>(cssHeight)},
                        {static_cast<float>(width), static_cast<float>(height)});
}

void Session::PublishRendering() {
    ReportRendering(resolution.GetScale(), contextLost ? 1 : 0, contextRestores, width, height);
}

// The page hears the game's facts when they change.
void Session::PublishState() {
    if (!queries.state) return;
    queries.state(newState);
    if (newState == state) return;
    state.swap(newState);
    ReportState(state.c_str());
}

void Session::Frame() {
    const double now = emscripten_get_now();
    if (resized) FollowViewport();
    if (input.IsPaused()) {
        // Hidden: nothing to show and nothing should run; count time again from the return.
        previous = -1;
        return;
    }
    const float frameTime = static_cast<float>((previous < 0 ? NominalFrameMs : now - previous) / 1000.0);
    const float scale = resolution.GetScale();
    if (previous >= 0) resolution.AddFrame(frameTime, static_cast<float>(NominalFrameMs / 1000.0));
    if (resolution.GetScale() != scale) PublishRendering();
    previous = now;
    runtime.Tick(frameTime);
    if (runtime.IsQuitRequested()) emscripten_cancel_main_loop();
    PublishState();
    // Without a context (lost, and not back yet) the game plays on undrawn. A frame like the last one
    // is not drawn again: the canvas keeps showing it.
    if (contextLost || !passes || !passes->Draw(runtime, width, height, false, resolution.GetScale())) return;
    if (!drawn) ReportFirstFrame();
    drawn = true;
}

// {"x": x, "y": y} in CSS pixels from the canvas' top-left corner, or "null".
const std::string& Session::Locate(std::string_view name) {
    const std::optional<Engine::Vec2> point = queries.locate ? queries.locate(name) : std::nullopt;
    if (!point || width <= 0 || height <= 0) {
        answer = "null";
        return answer;
    }
    const double x = point->x * cssWidth / width;
    const double y = (height - point->y) * cssHeight / height;
    answer = "{\"x\": " + std::to_string(x) + ", \"y\": " + std::to_string(y) + "}";
    return answer;
}

}  // namespace

void ReportStartFailure(const char* reason) {
    ShowStartFailure(reason);
}

bool Start(Engine::Runtime& runtime, PageQueries queries) {
    s_session = std::make_unique<Session>(runtime, std::move(queries));
    if (!s_session->Open()) {
        s_session.reset();
        return false;
    }
    // 0: at the browser's own rate (requestAnimationFrame); false: return instead of unwinding.
    emscripten_set_main_loop([] { s_session->Frame(); }, 0, false);
    return true;
}

}  // namespace Web

extern "C" EMSCRIPTEN_KEEPALIVE void vossary_canvas_resized(double cssWidth, double cssHeight, double ratio) {
    if (Web::s_session) Web::s_session->OnCanvasResized(cssWidth, cssHeight, ratio);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* vossary_locate(const char* name) {
    return Web::s_session ? Web::s_session->Locate(name).c_str() : "null";
}
