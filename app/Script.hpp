#pragma once
// Timed input scripts for the runner and the desktop game. One command a line; '#' starts a comment.
//
// Numbers are read whole; times are 0 to Script::LongestSeconds, so that a script always ends.
//
//   wait SECONDS                 let game time pass
//   tap X Y                      press and release at canvas coordinates (reference units, 1080 × 1920,
//                                origin bottom left)
//   drag X1 Y1 X2 Y2 [SECONDS]   press at one point, move to the other, release (default 0.3 s)
//   press PATH                   tap the centre of the UI object at PATH ("Canvas/Start/Play")
//   drag-cell FROM TO            drag from one board cell to another (cell indexes)
//   key NAME                     press a key ("D", "Escape", ...)
//   expect coins N | level N | cell I power P | cell I empty | screen NAME
//                                fail with a clear message unless the game shows that value
//   screenshot FILE              write a PNG of the window (desktop only; ignored headless)
//   quit                         end the run
#include <stdexcept>
#include <string>
#include <vector>

namespace App {

struct ScriptCommand {
    std::string verb;
    std::vector<std::string> arguments;
    int line = 0;
};

struct Script {
    static constexpr float LongestSeconds = 3600;
    static constexpr std::size_t LongestWord = 1024;

    std::string file;
    std::vector<ScriptCommand> commands;
};

// A command that cannot be run, with the file and line in its message.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and checks a script; throws ScriptError naming the file and line of a bad command.
Script ParseScript(const std::string& file, const std::string& text);
Script LoadScript(const std::string& file);

}  // namespace App
