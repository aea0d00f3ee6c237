#pragma once
// The browser front end: a runtime's scene on the page's canvas, drawn with WebGL 2 by the same
// renderer as the desktop, with sound on Web Audio (the browser starts it on the first touch or key),
// vibration, touch, mouse and keys. It works on whatever scene the runtime holds. It runs in the
// page's worker for the game (game.js), which holds the canvas as an OffscreenCanvas; the page's main
// thread hands it the events and plays, stores and vibrates for it (Module.page).
//
// Each animation frame: the canvas follows the viewport at the device's pixel ratio, so rotating or
// resizing the page re-sizes the drawing; the page's events fed Engine::Input since the last frame;
// runtime.Tick(frame time); the page hears the game's state if it changed; the scene, the canvases and
// the overlay, when they differ from the frame before (an idle screen draws nothing). While the page
// is hidden the game does not tick.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Math.hpp"
#include "platform/engine/Runtime.hpp"

namespace Web {

// The page's canvas element.
inline constexpr const char* CanvasSelector = "#canvas";

// What the page's window.vossary asks the game (tests and support).
struct PageQueries {
    // Writes the text of vossary.state(), a JSON object, into its argument; asked every frame.
    std::function<void(std::string&)> state;
    // The screen point of a named thing for vossary.locate(name); none when there is no such thing.
    std::function<std::optional<Engine::Vec2>(std::string_view)> locate;
    // Whether a back gesture that nothing on screen takes leaves the page (on the first screen).
    std::function<bool()> leavesOnBack;
};

// Starts the runtime on the canvas and returns at once; the browser calls the frames from then on.
// False when the page has no WebGL 2 (the reason is in the error log and on the page).
bool Start(Engine::Runtime& runtime, PageQueries queries);

// Shows the player, in place of the game, that it cannot start and why.
void ReportStartFailure(const char* reason);

}  // namespace Web
