/*
 * Runs a game's runtime in an SDL window. Run starts SDL, opens a Session, stays in Loop until
 * something asks to quit, and destroys the session before it shuts SDL down. One turn of Loop
 * pumps events, ticks the runtime, swaps the frame drawn the turn before, draws the new one and
 * waits for its slot. The Post functions and RequestScreenshot reach the running session through
 * Session::s_current, which is null outside one. Posted input travels through SDL's event queue,
 * so the pump meets it like real input.
 */
#include "platform/desktop/App.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <thread>

#include "platform/audio/Mixer.hpp"
#include "platform/desktop/Controllers.hpp"
#include "platform/desktop/EventPump.hpp"
#include "platform/desktop/FrameStats.hpp"
#include "platform/desktop/Screenshot.hpp"
#include "platform/desktop/Window.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/NumberText.hpp"
#include "platform/gl/FramePasses.hpp"
#include "platform/haptics/Haptics.hpp"
#include "platform/openal/OpenAlDevice.hpp"
#include "platform/render/DynamicResolution.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/StandardSprites.hpp"

namespace Desktop {
namespace {

using Clock = std::chrono::steady_clock;
using Engine::ParseNumber;

// Kept in step with ParseOptions by hand: an option added there needs its line here.
constexpr const char* Help =
    "  --size WxH                 window size in points (default 540x960)\n"
    "  --fps N                    target frame rate, 0 for unpaced (default: the game's, else 60)\n"
    "  --no-vsync                 do not wait for the display on swaps\n"
    "  --msaa N                   multisample count, 0 for none (default: 4 on a GPU, none in software)\n"
    "  --step SECONDS             advance the game by exactly SECONDS per frame\n"
    "  --quit-after SECONDS       quit after SECONDS of game time\n"
    "  --screenshot-at SECONDS FILE  write a PNG of the frame at SECONDS (repeatable)\n"
    "  --stats                    print frame time statistics on exit\n"
    "  --mute                     no sound output\n";

// Splits at the first 'x', so "540x960" gives 540 and 960. The numbers go straight into the
// caller's variables before the range check ("540x0" is refused after parsing), so neither may be
// relied on after a false result.
bool ParseSize(std::string_view text, int& width, int& height) {
    const std::size_t x = text.find('x');
    return x != std::string_view::npos && ParseNumber(text.substr(0, x), width) &&
           ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0;
}

// Without a default case a compiler can warn when a preset is added and not mapped; the last
// return covers a value outside the enumerators.
RumblePreset ToRumble(Haptics::Preset preset) {
    switch (preset) {
        case Haptics::Preset::RigidImpact:
            return RumblePreset::Rigid;
        case Haptics::Preset::Success:
            return RumblePreset::Success;
        case Haptics::Preset::Failure:
            return RumblePreset::Failure;
    }
    return RumblePreset::Rigid;
}

// The game's haptic presets as controller rumble, for as long as the session lives.
class RumbleHaptics final : public Haptics::Player {
public:
    // Hands out its own address, which is why the class can't be copied and why the destructor
    // must take the address back.
    RumbleHaptics() { Haptics::SetPlayer(this); }
    ~RumbleHaptics() override { Haptics::SetPlayer(nullptr); }
    RumbleHaptics(const RumbleHaptics&) = delete;
    RumbleHaptics& operator=(const RumbleHaptics&) = delete;

    void Play(Haptics::Preset preset) override { Rumble::Play(ToRumble(preset)); }
};

// One running session: the window, its renderers, input, sound and rumble. The free functions below
// (screenshots and posted input) reach the running one through s_current.
class Session {
public:
    // Keeps references to both arguments, so they must outlive the session. Loop may run only
    // after Open has returned true: passes and pump are null until then.
    Session(Engine::Runtime& runtime, const RunOptions& options) : runtime(runtime), options(options) {}
    ~Session();

    bool Open();
    void Loop();

    // Set at the very end of Open, so whoever finds it non-null can count on the pump and the
    // window being there.
    static Session* s_current;
    const Window& GetWindow() const { return window; }
    const EventPump& GetPump() const { return *pump; }
    // The path waits in the queue until the next TakeScreenshots; a queue that isn't empty also
    // makes Draw ask for a frame that would otherwise be skipped.
    void RequestScreenshot(std::string path) { requested.push_back(std::move(path)); }

private:
    double GetElapsed() const { return runtime.GetTime().unscaledTime - startTime; }
    int GetTargetFrameRate() const;
    void TakeScreenshots(int width, int height);
    // The frame's scene and interface and the screenshots due, handed to the GPU; nothing when the
    // frame would look like the last one and no screenshot is due. True when it drew (and the frame
    // is to be shown).
    bool Draw(int width, int height);
    // Sleeps until the next frame's turn at `rate` frames per second.
    static void WaitForTurn(Clock::time_point& deadline, int rate);

    Engine::Runtime& runtime;
    const RunOptions& options;
    // Declared before everything that holds GL objects or refers to it, so it closes last.
    Window window;
    // Members are destroyed in reverse order: the pump, which is given the window and the
    // controllers, goes before both.
    Controllers controllers;
    RumbleHaptics haptics;  // after the controllers it plays on, so it is removed first
    // Made in Open and not in the constructor, because both need the window to be open first.
    std::unique_ptr<EventPump> pump;
    std::unique_ptr<Gl::FramePasses> passes;
    // The scene's drawing scale, by the measured frame times (a run of fixed steps draws at full size).
    Render::DynamicResolution resolution;
    FrameStats stats;
    // Sorted by time in Open; nextScheduled is the index of the first entry not yet written, so
    // entries before it are done.
    std::vector<ScheduledScreenshot> schedule;
    std::size_t nextScheduled = 0;
    std::vector<std::string> requested;  // screenshots asked for during the frame
    double startTime = 0;
    // True only when the output was really attached, so the destructor detaches nothing that Open
    // did not attach.
    bool soundAttached = false;
};

Session* Session::s_current = nullptr;

// Runs before the members are destroyed, so the mixer lets go of its device and the free functions
// lose the session while the window still exists.
Session::~Session() {
    if (soundAttached) runtime.GetService<Audio::Mixer>().SetDevice(nullptr);
    if (s_current == this) s_current = nullptr;
}

// Opens the window first, as the rest depends on it. When that fails it returns with s_current
// untouched, and the destructor then has nothing to undo.
bool Session::Open() {
    WindowSettings settings;
    settings.title = options.title;
    settings.width = options.width;
    settings.height = options.height;
    settings.vsync = options.vsync;
    settings.msaaSamples = options.msaaSamples;
    if (!window.Open(settings)) return false;
    UI::RegisterStandardSprites();
    // A window point is taken as a browser takes a CSS pixel, 1/96 inch, whatever the display reports
    // of itself (often nothing, or a size that makes a small window's layout wider than the window):
    // the window then shows the layout the browser shows at the same size.
    int points = 1, pixels = 1, unused = 0;
    window.GetSize(points, unused);
    window.GetDrawableSize(pixels, unused);
    // The density follows from pixels per point: 540 points drawn with 1080 pixels give twice
    // PointsPerInch. The max keeps a width reported as 0 from dividing by zero.
    Engine::Screen::dpi = UI::CanvasScaler::PointsPerInch * static_cast<float>(pixels) /
                          static_cast<float>(std::max(points, 1));
    passes = std::make_unique<Gl::FramePasses>();
    pump = std::make_unique<EventPump>(runtime, window, controllers);
    if (!options.mute) soundAttached = OpenAl::AttachTo(runtime.GetService<Audio::Mixer>());
    schedule = options.screenshots;
    // The stable sort keeps command line order for shots due at the same time. TakeScreenshots
    // stops at the first entry that isn't due and so relies on this order.
    std::stable_sort(
        schedule.begin(), schedule.end(),
        [](const ScheduledScreenshot& a, const ScheduledScreenshot& b) { return a.seconds < b.seconds; });
    requested.reserve(4);
    // Elapsed time counts from here, so a runtime that already has time on its clock still starts
    // its schedule and quitAfter at 0.
    startTime = runtime.GetTime().unscaledTime;
    s_current = this;
    return true;
}

// Asked again each frame, so a game may change its target while it runs.
int Session::GetTargetFrameRate() const {
    return ChooseFrameRate(options, runtime.GetTime().targetFrameRate);
}

// Must run after the frame is drawn and before the next Swap. The 1e-9 forgives rounding in summed
// frame times: a shot set for 1.0 is taken at an elapsed 0.9999999995 and not one frame late.
void Session::TakeScreenshots(int width, int height) {
    for (; nextScheduled < schedule.size() && schedule[nextScheduled].seconds <= GetElapsed() + 1e-9;
         ++nextScheduled) {
        SaveScreenshot(schedule[nextScheduled].path, width, height);
    }
    // Written at the size just drawn, then dropped, so one request gives one file.
    for (const std::string& path : requested) SaveScreenshot(path, width, height);
    requested.clear();
}

// The test for a due shot must match the one in TakeScreenshots, or a shot could be due on a frame
// that was skipped for looking unchanged.
bool Session::Draw(int width, int height) {
    const bool screenshotDue = !requested.empty() || (nextScheduled < schedule.size() &&
                                                      schedule[nextScheduled].seconds <= GetElapsed() + 1e-9);
    // TakeExposed stands first in the ||, so it is called even when a screenshot is due and would
    // force the draw anyway.
    if (!passes->Draw(runtime, width, height, pump->TakeExposed() || screenshotDue, resolution.GetScale()))
        return false;
    TakeScreenshots(width, height);
    window.Submit();
    return true;
}

// Needs a rate above 0, as the period is its inverse. At 60 the period is about 16.7 ms, so a
// frame that used 10 ms sleeps for about 6.7.
void Session::WaitForTurn(Clock::time_point& deadline, int rate) {
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
    // Moves on from the last deadline and not from now, so a sleep that overruns shortens the next
    // one and the average rate holds. A deadline less than one period past makes sleep_until
    // return at once.
    deadline += period;
    // Far behind (a hitch, a debugger): count again from now instead of rushing to catch up.
    if (deadline < Clock::now() - period) deadline = Clock::now();
    std::this_thread::sleep_until(deadline);
}

// The timings of a turn are known only when the next one starts, so lastWork and lastDrawn carry
// them over, and previous marks where the last turn began.
void Session::Loop() {
    Clock::time_point previous = Clock::now();
    Clock::time_point deadline = previous;
    double lastWork = 0;
    bool lastDrawn = false;
    bool first = true;
    while (!runtime.IsQuitRequested()) {
        const Clock::time_point start = Clock::now();
        pump->Pump();
        // Pumping can itself ask to quit, as when the window is closed; leaving here spares the
        // game one more tick.
        if (runtime.IsQuitRequested()) break;
        // Given a null event, SDL waits without taking anything off the queue, so the event that
        // ends the wait is still there for the next Pump. The 100 ms limit lets the quit check run
        // in the meantime.
        if (pump->IsPaused()) {
            // Minimised: nothing to show and nothing should run; wake for the restore.
            SDL_WaitEventTimeout(nullptr, 100);
            // Both clocks restart, otherwise the time spent minimised would count as one huge
            // frame and as lost deadlines.
            previous = deadline = Clock::now();
            continue;
        }
        // Read anew each frame and before the tick, so the game's updates already see the size
        // that this frame is drawn at.
        int width = 0, height = 0;
        window.GetDrawableSize(width, height);
        Engine::Screen::SetSize(width, height);

        const int rate = GetTargetFrameRate();
        // From start to start, so it includes the swap and the wait as well as the work.
        const float measured = std::chrono::duration<float>(start - previous).count();
        // The length a frame should have: 1/30 s at a rate of 30, and 1/60 s when unpaced, where
        // there is no rate to divide by.
        const float nominal = 1.0f / static_cast<float>(rate > 0 ? rate : 60);
        // A fixed step wins over the clock. The first frame has no frame before it to measure and
        // takes the nominal length.
        const float frameTime = options.fixedFrameTime > 0 ? options.fixedFrameTime
                                : first                    ? nominal
                                                           : measured;
        // The interval just measured belongs to the frame before, and so do lastWork and lastDrawn
        // at this point. Adding them after the new frame's work would pair the wrong values.
        if (!first) stats.Add(measured, lastWork, lastDrawn);
        if (!first && options.fixedFrameTime <= 0) resolution.AddFrame(measured, nominal);
        previous = start;
        first = false;

        runtime.Tick(frameTime);
        // After the tick, so a pattern started by the game this frame is moved on by the same
        // frame time as the game.
        controllers.Update(frameTime);
        // The frame before is shown only now: the GPU drew it during the wait and this frame's
        // updates (on a software renderer the two cores of a small machine are not left to wait on
        // each other), and what the swap still waits for counts as this frame's work.
        if (lastDrawn) window.Swap();
        lastDrawn = Draw(width, height);
        // Includes the swap but not the wait for the next turn.
        lastWork = std::chrono::duration<double>(Clock::now() - start).count();

        // Checked after drawing, so a screenshot due at the moment of quitting is still written. A
        // quitAfter of 0 runs exactly one frame, and the default of -1 turns the check off.
        if (options.quitAfter >= 0 && GetElapsed() >= options.quitAfter) break;
        // Unpaced, the swap waits for the display; a frame not drawn waits for a nominal frame instead.
        if (rate > 0 || (!lastDrawn && options.vsync)) WaitForTurn(deadline, rate > 0 ? rate : 60);
    }
    if (options.stats)
        std::printf("%s, scene scale %.2f\n", FrameStats::Format(stats.Summarize()).c_str(),
                    static_cast<double>(resolution.GetScale()));
}

}  // namespace

// Walks the arguments once, and an option that takes values moves i past them. A malformed one
// doesn't stop the walk; it is noted in options.error, which the caller has to check.
RunOptions ParseOptions(int argc, const char* const* argv) {
    RunOptions options;
    // Keeps the first message, since later ones may just follow from the same slip.
    const auto fail = [&](std::string_view option, std::string_view why) {
        if (options.error.empty()) options.error = std::string(option) + ": " + std::string(why);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--stats") {
            options.stats = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--no-vsync") {
            options.vsync = false;
        } else if (arg == "--size") {
            // The short circuit matters here: ++i is reached only when a value exists, so an
            // option at the end never reads beyond argv. The other single-value options work
            // alike.
            if (!hasValue || !ParseSize(argv[++i], options.width, options.height))
                fail(arg, "expects WIDTHxHEIGHT");
        } else if (arg == "--fps") {
            if (!hasValue || !ParseNumber(argv[++i], options.targetFrameRate) || options.targetFrameRate < 0)
                fail(arg, "expects a frame rate of 0 or more");
            // Tells an explicit rate from the default: without it "--fps 0" or "--fps 60" could
            // not overrule the game's own target.
            options.targetFrameRateGiven = true;
        } else if (arg == "--msaa") {
            if (!hasValue || !ParseNumber(argv[++i], options.msaaSamples) || options.msaaSamples < 0)
                fail(arg, "expects a sample count of 0 or more");
        } else if (arg == "--step") {
            if (!hasValue || !ParseNumber(argv[++i], options.fixedFrameTime) || options.fixedFrameTime <= 0)
                fail(arg, "expects seconds above 0");
        } else if (arg == "--quit-after") {
            if (!hasValue || !ParseNumber(argv[++i], options.quitAfter) || options.quitAfter < 0)
                fail(arg, "expects seconds");
        } else if (arg == "--screenshot-at") {
            ScheduledScreenshot shot;
            // Takes two values, as in "--screenshot-at 2.5 a.png", so both must exist before
            // either is read.
            if (i + 2 < argc && ParseNumber(argv[i + 1], shot.seconds) && shot.seconds >= 0) {
                shot.path = argv[i + 2];
                options.screenshots.push_back(std::move(shot));
                i += 2;
            } else {
                fail(arg, "expects SECONDS FILE");
                // Skips the values as well, so they don't turn up in unparsed. The limit keeps i
                // on the last argument: with argc 4 and i at 2 it becomes 3, and the loop ends.
                i = std::min(i + 2, argc - 1);
            }
        } else {
            options.unparsed.emplace_back(arg);
        }
    }
    return options;
}

const char* GetOptionsHelp() {
    return Help;
}

// With the default of 60, a game target of 30 gives 30 and a target of 0 gives 60. With "--fps 0"
// the result is 0 whatever the game says.
int ChooseFrameRate(const RunOptions& options, int gameFrameRate) {
    if (options.targetFrameRateGiven || gameFrameRate <= 0) return options.targetFrameRate;
    return gameFrameRate;
}

// The hints are set before SDL_Init. The first stops SDL from making mouse events out of touches,
// which would deliver one tap twice; the second keeps a full-screen window up when it loses focus.
int Run(Engine::Runtime& runtime, const RunOptions& options) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        Engine::ErrorLog::Error(std::string("the window could not be opened: ") + SDL_GetError());
        return 1;
    }
    int result = 1;
    {
        // The inner block ends the session before SDL_Quit, because closing the window, its GL
        // objects and the controllers still needs SDL running.
        Session session(runtime, options);
        if (session.Open()) {
            session.Loop();
            result = 0;
        }
    }
    SDL_Quit();
    return result;
}

void RequestScreenshot(std::string path) {
    if (!Session::s_current) {
        Engine::ErrorLog::Warning("no window to take a screenshot of: " + path);
        return;
    }
    Session::s_current->RequestScreenshot(std::move(path));
}

namespace {

// SDL copies the event into its queue, so callers may pass a local. A negative result means an
// error such as a full queue; 0, an event dropped by a filter, is not reported.
void Push(SDL_Event& event) {
    if (SDL_PushEvent(&event) < 0)
        Engine::ErrorLog::Warning(std::string("an input event was lost: ") + SDL_GetError());
}

}  // namespace

// The motion goes first, so the pointer has arrived by the time the button changes. Fractions of a
// window point are cut off by the casts.
void PostPointer(Engine::Vec2 screenPoint, bool pressed) {
    if (!Session::s_current) return;
    float x = 0, y = 0;
    Session::s_current->GetPump().ToWindow(screenPoint, x, y);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = static_cast<Sint32>(x);
    motion.motion.y = static_cast<Sint32>(y);
    Push(motion);
    SDL_Event button{};
    button.type = pressed ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = static_cast<Sint32>(x);
    button.button.y = static_cast<Sint32>(y);
    Push(button);
}

// SDL gives finger positions as fractions of the window, hence the division by its size in points:
// x = 270 in a window 540 wide is sent as 0.5.
void PostTouch(int finger, Engine::Vec2 screenPoint, Engine::TouchPhase phase) {
    if (!Session::s_current) return;
    float x = 0, y = 0;
    Session::s_current->GetPump().ToWindow(screenPoint, x, y);
    int width = 1, height = 1;
    Session::s_current->GetWindow().GetSize(width, height);
    SDL_Event event{};
    switch (phase) {
        case Engine::TouchPhase::Began:
            event.type = SDL_FINGERDOWN;
            break;
        // SDL has no event for a finger that rests, so it is sent as a motion to the given place.
        case Engine::TouchPhase::Moved:
        case Engine::TouchPhase::Stationary:
            event.type = SDL_FINGERMOTION;
            break;
        // A cancelled touch is sent as a plain lift, so the receiver can't tell the two apart.
        case Engine::TouchPhase::Ended:
        case Engine::TouchPhase::Canceled:
            event.type = SDL_FINGERUP;
            break;
    }
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x / static_cast<float>(width);
    event.tfinger.y = y / static_cast<float>(height);
    event.tfinger.pressure = 1;
    Push(event);
}

// The key symbol is looked up from the scancode under the current keyboard layout. The zeroed
// event leaves the repeat field at 0, so a press counts as a fresh one.
void PostKey(Engine::KeyCode key, bool pressed) {
    if (!Session::s_current) return;
    SDL_Event event{};
    event.type = pressed ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = pressed ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = EventPump::ToScancode(key);
    event.key.keysym.sym = SDL_GetKeyFromScancode(event.key.keysym.scancode);
    Push(event);
}

// Posts the notification alone: the real window keeps its state and focus. The window's id is
// filled in so that the event names it as a real one would.
void PostWindowSignal(WindowSignal signal) {
    if (!Session::s_current) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = Session::s_current->GetWindow().GetId();
    switch (signal) {
        case WindowSignal::FocusGained:
            event.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case WindowSignal::FocusLost:
            event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case WindowSignal::Minimized:
            event.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case WindowSignal::Restored:
            event.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
    }
    Push(event);
}

}  // namespace Desktop
