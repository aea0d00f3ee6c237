// The vossary executable: the desktop game by default, the headless bot with --headless, a timed input
// script with --script FILE (in the window, or headless with --headless).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Drivers.hpp"
#include "app/GameHost.hpp"
#include "app/Options.hpp"
#include "app/Script.hpp"
#include "app/SimulateCommand.hpp"
#include "app/StartLevel.hpp"
#include "app/SweepCommand.hpp"
#include "platform/desktop/App.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace {

// 1 with the reason on stderr when a driver failed: a script expectation, or a bot that gave up.
int DriverResult(const App::ScriptDriver* script, const App::BotDriver* bot) {
    // The script's verdict counts whenever there is a script driver, the bot's otherwise. With
    // neither, as in a plain windowed game, the text stays empty and the result is 0.
    const std::string failure = script ? script->GetFailure() : bot ? bot->GetFailure() : std::string();
    if (failure.empty()) return 0;
    std::fprintf(stderr, "vossary: %s\n", failure.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The subcommands are matched before any option is parsed, so the words after them reach the
    // command untouched. With argc 2 the range from argv + 2 to argv + argc is empty and the
    // command gets an empty list.
    if (argc > 1 && std::string_view(argv[1]) == "simulate")
        return App::RunSimulateCommand({argv + 2, argv + argc});
    if (argc > 1 && std::string_view(argv[1]) == "sweep")
        return App::RunSweepCommand({argv + 2, argv + argc});
    Desktop::RunOptions window = Desktop::ParseOptions(argc, argv);
    App::GameOptions options;
    std::string error = window.error;
    // Two parsers share the command line: what the window's parser leaves in `unparsed` goes to
    // the game's, and only when the first reported no error.
    if (error.empty()) App::ParseGameOptions(window.unparsed, options, error);
    // A request for help travels as the error text "help", so it must be picked out before the
    // next test turns any remaining text into exit code 2.
    if (error == "help") {
        std::printf("%s%s", App::GameOptionsHelp, Desktop::GetOptionsHelp());
        return 0;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "vossary: %s\n%s", error.c_str(), App::GameOptionsHelp);
        return 2;
    }
    Engine::ErrorLog::SetEcho(true);

    std::optional<App::Script> script;
    try {
        // Loaded before the host is built, so a script that cannot be read ends with 2, like a bad
        // option, and no game is started for it.
        if (!options.script.empty()) script = App::LoadScript(options.script);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vossary: %s\n", failure.what());
        return 2;
    }

    // Declared before `host` and therefore destroyed after it: the scratch folder object outlives
    // the game that was given its path.
    std::optional<App::ScratchDataFolder> scratch;
    std::unique_ptr<App::GameHost> host;
    try {
        App::HostOptions hostOptions;
        hostOptions.dataDir = options.dataDir;
        hostOptions.seed = options.seed;
        hostOptions.executable = argv[0];
        if (options.startLevel) {
            // The run and the bot's way up to the level share one seed, so --seed repeats both.
            if (!hostOptions.seed) hostOptions.seed = Engine::Random::SeedFromSystem();
            if (hostOptions.dataDir.empty()) hostOptions.dataDir = scratch.emplace().GetPath();
            // Has to come before the host is constructed, since the host is then opened on this
            // same folder and seed.
            App::PrepareStartLevel(hostOptions.dataDir, *options.startLevel, *hostOptions.seed, argv[0]);
        }
        host = std::make_unique<App::GameHost>(hostOptions);
    } catch (const Engine::AssetError& failure) {
        std::fprintf(stderr, "vossary: cannot start: %s\n", failure.what());
        return 3;
    } catch (const App::DataFolderUnavailable& failure) {
        std::fprintf(stderr, "vossary: cannot start: %s\n", failure.what());
        return 4;
    } catch (const std::runtime_error& failure) {
        std::fprintf(stderr, "vossary: cannot start: %s\n", failure.what());
        return 1;
    }
    Engine::GameObject& drivers = Engine::GameObject::Create("Drivers");
    drivers.DontDestroyOnLoad();
    App::ScriptDriver* scriptDriver = nullptr;
    App::BotDriver* botDriver = nullptr;
    // A script takes the bot's place even with --headless. In a window without a script neither
    // driver is added, and both pointers stay null.
    if (script) {
        scriptDriver = &drivers.AddComponent<App::ScriptDriver>(std::move(*script));
        if (!options.headless)
            scriptDriver->screenshot = [](const std::string& path) { Desktop::RequestScreenshot(path); };
    } else if (options.headless) {
        botDriver = &drivers.AddComponent<App::BotDriver>(options.races, stdout);
    }

    if (options.headless) {
        host->RunHeadless(window.quitAfter);
        return DriverResult(scriptDriver, botDriver);
    }
    const int result = Desktop::Run(host->GetRuntime(), window);
    // A window failure returns its own code at once, without asking the script driver for a
    // verdict.
    if (result != 0) {
        std::fprintf(stderr, "vossary: no window could be opened; run with --headless to play without one\n");
        return result;
    }
    return DriverResult(scriptDriver, nullptr);
}
