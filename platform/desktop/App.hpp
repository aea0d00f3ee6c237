#pragma once
// The desktop front end: a window that runs a runtime's scene, drawn on the GPU, with sound, touch and
// rumble. It works on whatever scene the runtime holds:
//
//     Desktop::RunOptions options = Desktop::ParseOptions(argc, argv);
//     if (!options.error.empty()) { std::fprintf(stderr, "%s\n%s", options.error.c_str(),
//     Desktop::GetOptionsHelp()); return 2; }
//     ... build the scene, reading options.unparsed for the game's own arguments ...
//     return Desktop::Run(runtime, options);
//
// Each frame: SDL's events feed Engine::Input, Engine::Screen (the drawable size in pixels) and the
// focus and pause notifications; runtime.Tick(frame time); the main camera's scene, then the canvases;
// due screenshots; swap; then the wait for the target frame rate. The runtime's Audio::Mixer gets an
// OpenAL Soft output for the session (or runs silent, said once in the log). The engine overlay's
// labels and the frame's debug lines are drawn as well.
//
// Times given in options are seconds of unscaled game time since Run began.
#include <string>
#include <vector>

#include "platform/engine/Input.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Runtime.hpp"

namespace Desktop {

struct ScheduledScreenshot {
    double seconds = 0;
    std::string path;
};

struct RunOptions {
    std::string title = "Vossary";
    int width = 540;  // window size in points (more pixels on a high-DPI display)
    int height = 960;
    bool vsync = true;
    // Frames per second the loop keeps to (it waits out the rest of each frame); 0 runs flat out.
    // Given on the command line it wins; otherwise a runtime whose Time::targetFrameRate is above 0
    // overrides it (see ChooseFrameRate).
    int targetFrameRate = 60;
    bool targetFrameRateGiven = false;
    int msaaSamples = -1;  // multisamples; -1: 4 on a GPU, none on a software renderer
    // Above 0, every frame advances the game by exactly this many seconds, whatever the wall clock
    // says: scripted sessions and screenshots come out the same on any machine.
    float fixedFrameTime = 0;
    double quitAfter = -1;  // below 0: runs until the window closes or the game quits
    std::vector<ScheduledScreenshot> screenshots;
    bool stats = false;
    bool mute = false;
    std::vector<std::string> unparsed;  // arguments that are not the front end's, in order
    std::string error;                  // the first malformed option; empty when all were fine
};

// Reads the front end's options; everything else goes to `unparsed` for the game.
RunOptions ParseOptions(int argc, const char* const* argv);
// One line per option, for a usage message.
const char* GetOptionsHelp();
// The frame rate the loop keeps to, given the game's own target (Time::targetFrameRate): the command
// line's when given, else the game's when above 0, else the options' default.
int ChooseFrameRate(const RunOptions& options, int gameFrameRate);

// Runs the runtime in a window until it quits (RequestQuit, the window closed, or quitAfter).
// 0 when it ran; 1 when no window could be opened (the reason is in the error log). It registers the
// standard sprites (UI::RegisterStandardSprites) and, for its duration, plays haptic presets as
// controller rumble.
int Run(Engine::Runtime& runtime, const RunOptions& options);

// Writes a PNG of the current frame, once it is drawn (the script command "screenshot"). Outside Run
// it is reported and ignored.
void RequestScreenshot(std::string path);

// Input as the operating system would deliver it, through the window's event queue and handled at the
// start of the next frame (scripts and tests). Points are screen points (pixels, origin bottom-left).
void PostPointer(Engine::Vec2 screenPoint, bool pressed);
void PostTouch(int finger, Engine::Vec2 screenPoint, Engine::TouchPhase phase);
void PostKey(Engine::KeyCode key, bool pressed);
// What the window manager tells a window: focus moving, the window minimised and restored.
enum class WindowSignal { FocusGained, FocusLost, Minimized, Restored };
void PostWindowSignal(WindowSignal signal);

}  // namespace Desktop
