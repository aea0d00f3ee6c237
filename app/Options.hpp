#pragma once
// The game's own command-line options (the window's are Desktop::ParseOptions').
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace App {

struct GameOptions {
    bool headless = false;
    int races = 20;
    std::optional<int> startLevel;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string script;
};

// The highest --start-level: the bot plays up to it first, about a second per 40 levels.
inline constexpr int MaxStartLevel = 1000;

extern const char* const GameOptionsHelp;

// False with `error` set for a malformed or unknown option; `error` is "help" for --help.
bool ParseGameOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error);

}  // namespace App
