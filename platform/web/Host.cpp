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
#include "platform/gl/SceneRenderer.hpp"
#include "platform/gl/UiRenderer.hpp"
#include "platform/openal/OpenAlDevice.hpp"
#include "platform/web/PageInput.hpp"
#include "platform/web/Vibration.hpp"

namespace Web {
namespace {

// A CSS pixel is about 1/96 inch on a desktop and a little less on phones.
constexpr float CssPixelsPerInch = 96;

class Session {
public:
    Session(Engine::Runtime& runtime, PageQueries queries)
        : runtime(runtime),
          queries(std::move(queries)),
          input(runtime, CanvasSelector, this->queries.leavesOnBack) {}
    ~Session();

    bool Open();
    void Frame();
    const std::string& GetState();
    const std::string& Locate(std::string_view name);

private:
    void FollowViewport();

    Engine::Runtime& runtime;
    PageQueries queries;
    std::string answer;  // the last query's text, kept for the page to read
    PageInput input;
    Vibration vibration;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    std::unique_ptr<Gl::SceneRenderer> scene;
    std::unique_ptr<Gl::UiRenderer> ui;
    int width = 0;
    int height = 0;
    float pixelRatio = 1;
    double previous = -1;  // milliseconds of the last frame; below 0 before the first
    bool drawn = false;
    bool soundAttached = false;
};

std::unique_ptr<Session> s_session;

// Tells the page (and the load-time benchmark) that the game is on screen.
EM_JS(void, ReportFirstFrame, (), {
    if (window.vossary && window.vossary.onFirstFrame) window.vossary.onFirstFrame();
});

// Emscripten's OpenAL hands queued buffers to Web Audio only this far ahead of the audio clock, and
// from a timer on the main thread that a long frame holds up: it must reach past the mixer's lead.
EM_JS(void, ScheduleSoundAhead, (double seconds), { AL.QUEUE_LOOKAHEAD = seconds; });

Session::~Session() {
    if (soundAttached) runtime.GetService<Audio::Mixer>().SetDevice(nullptr);
    scene.reset();
    ui.reset();
    if (context > 0) emscripten_webgl_destroy_context(context);
}

bool Session::Open() {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.antialias = EM_TRUE;
    attributes.premultipliedAlpha = EM_FALSE;
    context = emscripten_webgl_create_context(CanvasSelector, &attributes);
    if (context <= 0) {
        Engine::ErrorLog::Error("this browser has no WebGL 2");
        return false;
    }
    emscripten_webgl_make_context_current(context);
    FollowViewport();
    scene = std::make_unique<Gl::SceneRenderer>();
    ui = std::make_unique<Gl::UiRenderer>();
    ScheduleSoundAhead(2 * Audio::Mixer::Lead);
    soundAttached = OpenAl::AttachTo(runtime.GetService<Audio::Mixer>());
    return true;
}

void Session::FollowViewport() {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(CanvasSelector, &cssWidth, &cssHeight);
    pixelRatio = static_cast<float>(emscripten_get_device_pixel_ratio());
    const int newWidth = std::max(1, static_cast<int>(std::lround(cssWidth * pixelRatio)));
    const int newHeight = std::max(1, static_cast<int>(std::lround(cssHeight * pixelRatio)));
    if (newWidth != width || newHeight != height) {
        width = newWidth;
        height = newHeight;
        emscripten_set_canvas_element_size(CanvasSelector, width, height);
    }
    Engine::Screen::SetSize(width, height);
    Engine::Screen::dpi = CssPixelsPerInch * pixelRatio;
    input.SetCanvasSize({static_cast<float>(cssWidth), static_cast<float>(cssHeight)},
                        {static_cast<float>(width), static_cast<float>(height)});
}

void Session::Frame() {
    const double now = emscripten_get_now();
    FollowViewport();
    if (input.IsPaused()) {
        // Hidden: nothing to show and nothing should run; count time again from the return.
        previous = -1;
        return;
    }
    constexpr double Nominal = 1000.0 / 60.0;
    const float frameTime = static_cast<float>((previous < 0 ? Nominal : now - previous) / 1000.0);
    previous = now;
    runtime.Tick(frameTime);
    scene->Draw(runtime, width, height);
    ui->Draw(runtime, width, height);
    if (!drawn) ReportFirstFrame();
    drawn = true;
    if (runtime.IsQuitRequested()) emscripten_cancel_main_loop();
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

extern "C" EMSCRIPTEN_KEEPALIVE const char* vossary_locate(const char* name) {
    return Web::s_session ? Web::s_session->Locate(name).c_str() : "null";
}
