/*
 * Reads the command line in a single pass from left to right and stops at the first problem.
 * Accepted values are stored at once, so after a failure `options` still holds what came before
 * it. Options that are not named keep the caller's values, and a repeated option takes its last
 * value.
 */
#include "app/Options.hpp"

#include "app/Parsing.hpp"

namespace App {

// The default of 20 races and the level limit of 1000 are written out here by hand; keep them in
// step with GameOptions::races and MaxStartLevel.
const char* const GameOptionsHelp =
    "usage: vossary [--headless] [--races N] [--start-level L] [--seed S] [--data-dir DIR] [--script FILE]\n"
    "               [window options]\n"
    "       vossary simulate --out DIR [options]   (balancing runs; vossary simulate --help)\n"
    "       vossary sweep PLAN --out DIR [options] (many balancing runs; vossary sweep --help)\n"
    "  --headless       no window: a bot plays (or the --script runs) as fast as the machine goes\n"
    "  --races N        races the bot plays (default 20)\n"
    "  --start-level L  start on level L (1 to 1000): with the board of --data-dir when it holds one,\n"
    "                   else with the board the bot has when it gets there (played first, unseen); without\n"
    "                   --data-dir the run keeps nothing\n"
    "  --seed S         seed of the engine's random numbers (0 to 2^64-1), so a run repeats exactly;\n"
    "                   without it the seed comes from the system and the bot's summary prints it\n"
    "  --data-dir DIR   folder of the player's data (default $XDG_DATA_HOME/vossary)\n"
    "  --script FILE    timed input from FILE (format in README.md)\n";

bool ParseGameOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        // Help is reported through the failure path and only when the loop reaches it: an earlier
        // bad option is reported in its place.
        if (arg == "--help" || arg == "-h") {
            error = "help";
            return false;
        }
        // Names are checked before a value is asked for, so an unknown last word is called
        // unknown, not short of a value. This list also lets the final branch below assume
        // --script: a new option with a value needs an entry here and a branch of its own.
        if (arg != "--races" && arg != "--start-level" && arg != "--seed" && arg != "--data-dir" &&
            arg != "--script") {
            error = "unknown option " + Quote(arg);
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // The following word is consumed whatever it looks like, even if it starts with dashes.
        // With `--seed 7`, `i` moves from 0 to 1 here and the loop goes on at 2.
        const std::string& value = args[++i];
        if (arg == "--races") {
            if (!ParseNumber(value, options.races) || options.races < 1) {
                error = "--races needs a whole number of races from 1 up, not " + Quote(value);
                return false;
            }
        } else if (arg == "--start-level") {
            // The number is parsed into a local, so the optional is set only once the level is
            // accepted. --races parses straight into its field, where a refused 0 stays behind.
            int level = 0;
            if (!ParseNumber(value, level) || level < 1 || level > MaxStartLevel) {
                error = "--start-level needs a whole level number from 1 to " +
                        std::to_string(MaxStartLevel) + ", not " + Quote(value);
                return false;
            }
            options.startLevel = level;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseNumber(value, seed)) {
                error = "--seed needs a whole number from 0 to 18446744073709551615, not " + Quote(value);
                return false;
            }
            options.seed = seed;
        } else if (arg == "--data-dir") {
            // The folder is not checked here, and an empty value is the same as leaving the option
            // out.
            options.dataDir = value;
        } else {
            options.script = value;
        }
    }
    return true;
}

}  // namespace App
