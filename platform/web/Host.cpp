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
        : runtime(runtime),
          queries(std::move(queries)),
          input(runtime, CanvasSelector, this->queries.leavesOnBack) {}
    ~Session();

    bool Open();
    void Frame();
    // The lost context's renderers go; the restored one gets new ones with all their GPU objects.
    void OnContextLost();
    void OnContextRestored();
    const std::string& GetState();
    const std::string& Locate(std::string_view name);
    // The canvas' new size in CSS pixels, taken in at the next frame.
    void OnCanvasResized(double cssWidth, double cssHeight);

private:
    bool CreateContext();
    void FollowViewport(float devicePixelRatio);

    Engine::Runtime& runtime;
    PageQueries queries;
    std::string answer;  // the last query's text, kept for the page to read
    PageInput input;
    Vibration vibration;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<Gl::FramePasses> passes;
    int width = 0;
    int height = 0;
    // The canvas' size as the page reported it last, and whether the frames have yet to follow it.
    double cssWidth = 0;
    double cssHeight = 0;
    bool resized = false;
    float devicePixelRatio = 0;  // the one the canvas follows
    // The scene's drawing scale; the canvas keeps its size, so a change reallocates no page buffers.
    Render::DynamicResolution resolution;
    double previous = -1;  // milliseconds of the last frame; below 0 before the first
    bool drawn = false;
    bool contextLost = false;
    int contextRestores = 0;
    bool soundAttached = false;
};

std::unique_ptr<Session> s_session;

EM_JS(void, ShowStartFailure, (const char* reason), {
    if (window.vossary && window.vossary.onStartFailed) window.vossary.onStartFailed(UTF8ToString(reason));
});

// Tells the page (and the load-time benchmark) that the game is on screen.
EM_JS(void, ReportFirstFrame, (), {
    if (window.vossary && window.vossary.onFirstFrame) window.vossary.onFirstFrame();
});

// The page's frame statistics also tell the drawing scale and how often the WebGL context came back.
EM_JS(void, ReportRendering, (float scale, int restores), {
    var page = window.vossary;
    if (!page) return;
    page.rendering = {scale : scale, contextRestores : restores};
    if (page.frameStats && !page.frameStats.withRendering) {
        var frameStats = page.frameStats;
        page.frameStats = function() {
            return Object.assign(frameStats(), page.rendering);
        };
        page.frameStats.withRendering = true;
    }
});

// Reports the canvas' size in CSS pixels to vossary_canvas_resized now and whenever it changes (the
// canvas fills the viewport: a resize, a rotation, a zoom). The size comes from the browser's layout
// once it is done, so the frames never ask for it (a query per frame, which may also force the browser
// to lay the page out).
EM_JS(void, WatchCanvasSize, (const char* selector), {
    var canvas = document.querySelector(UTF8ToString(selector));
    new ResizeObserver(function(entries) {
        var box = entries[entries.length - 1].contentRect;
        Module._vossary_canvas_resized(box.width, box.height);
    }).observe(canvas);
    var box = canvas.getBoundingClientRect();
    Module._vossary_canvas_resized(box.width, box.height);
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
    WatchCanvasSize(CanvasSelector);
    FollowViewport(static_cast<float>(emscripten_get_device_pixel_ratio()));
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
    ReportRendering(resolution.GetScale(), contextRestores);
}

void Session::OnCanvasResized(double newCssWidth, double newCssHeight) {
    cssWidth = newCssWidth;
    cssHeight = newCssHeight;
    resized = true;
}

void Session::FollowViewport(float newDevicePixelRatio) {
    resized = false;
    devicePixelRatio = newDevicePixelRatio;
    const float pixelRatio = std::min(devicePixelRatio, MaxPixelRatio);  // canvas pixels per CSS pixel
    const int newWidth = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio)));
    const int newHeight = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio)));
    if (newWidth != width || newHeight != height) {
        width = newWidth;
        height = newHeight;
        emscripten_set_canvas_element_size(CanvasSelector, width, height);
    }
    Engine::Screen::SetSize(width, height);
    Engine::Screen::dpi = UI::CanvasScaler::PointsPerInch * pixelRatio;  // a CSS pixel is a point
    input.SetCanvasSize({static_cast<float>(cssWidth), static_cast<float>(cssHeight)},
                        {static_cast<float>(width), static_cast<float>(height)});
}

void Session::Frame() {
    const double now = emscripten_get_now();
    // The ratio is a property read; a change of it alone (a page emulating another screen) is not
    // always announced.
    const float ratio = static_cast<float>(emscripten_get_device_pixel_ratio());
    if (resized || ratio != devicePixelRatio) FollowViewport(ratio);
    if (input.IsPaused()) {
        // Hidden: nothing to show and nothing should run; count time again from the return.
        previous = -1;
        return;
    }
    const float frameTime = static_cast<float>((previous < 0 ? NominalFrameMs : now - previous) / 1000.0);
    const float scale = resolution.GetScale();
    if (previous >= 0) resolution.AddFrame(frameTime, static_cast<float>(NominalFrameMs / 1000.0));
    if (resolution.GetScale() != scale || !drawn) ReportRendering(resolution.GetScale(), contextRestores);
    previous = now;
    runtime.Tick(frameTime);
    if (runtime.IsQuitRequested()) emscripten_cancel_main_loop();
    // Without a context (lost, and not back yet) the game plays on undrawn. A frame like the last one
    // is not drawn again: the canvas keeps showing it.
    if (contextLost || !passes || !passes->Draw(runtime, width, height, false, resolution.GetScale())) return;
    if (!drawn) ReportFirstFrame();
    drawn = true;
}

const std::string& Session::GetState() {
    answer = queries.state ? queries.state() : std::string("{}");
    return answer;
}

// "[x, y]" in screen pixels, or "null".
const std::string& Session::Locate(std::string_view name) {
    const std::optional<Engine::Vec2> point = queries.locate ? queries.locate(name) : std::nullopt;
    answer = point ? "[" + std::to_string(point->x) + ", " + std::to_string(point->y) + "]" : "null";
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

extern "C" EMSCRIPTEN_KEEPALIVE const char* vossary_state() {
    return Web::s_session ? Web::s_session->GetState().c_str() : "{}";
}

extern "C" EMSCRIPTEN_KEEPALIVE void vossary_canvas_resized(double cssWidth, double cssHeight) {
    if (Web::s_session) Web::s_session->OnCanvasResized(cssWidth, cssHeight);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* vossary_locate(const char* name) {
    return Web::s_session ? Web::s_session->Locate(name).c_str() : "null";
}
