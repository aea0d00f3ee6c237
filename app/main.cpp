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
#include "app/Script.hpp"
#include "app/SimulateCommand.hpp"
#include "platform/desktop/App.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace {

constexpr const char* Usage =
    "usage: vossary [--headless] [--levels N] [--seed S] [--data-dir DIR] [--script FILE] [window options]\n"
    "       vossary simulate --out DIR [options]   (balancing runs; vossary simulate --help)\n"
    "  --headless       no window: a bot plays (or the --script runs) as fast as the machine goes\n"
    "  --levels N       races the bot plays (default 20)\n"
    "  --seed S         seed of the engine's random numbers, so a run repeats exactly\n"
    "  --data-dir DIR   folder of the player's data (default $XDG_DATA_HOME/vossary)\n"
    "  --script FILE    timed input from FILE (format in README.md)\n";

struct Options {
    bool headless = false;
    int levels = 20;
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string script;
};

bool ParseGameOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--levels" || arg == "--seed" || arg == "--data-dir" || arg == "--script") {
            const std::string* v = value();
            if (!v) return false;
            try {
                if (arg == "--levels") options.levels = std::stoi(*v);
                if (arg == "--seed") options.seed = std::stoull(*v);
            } catch (const std::exception&) {
                error = arg + " needs a number, not '" + *v + "'";
                return false;
            }
            if (arg == "--data-dir") options.dataDir = *v;
            if (arg == "--script") options.script = *v;
        } else if (arg == "--help" || arg == "-h") {
            error = "help";
            return false;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    if (options.levels < 1) {
        error = "--levels must be at least 1";
        return false;
    }
    return true;
}

// Runs the game without a window until the driver is done or the game quits.
int RunHeadless(App::GameHost& host, const App::ScriptDriver* script) {
    host.RunHeadless();
    if (script && !script->GetFailure().empty()) {
        std::fprintf(stderr, "%s\n", script->GetFailure().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "simulate")
        return App::RunSimulateCommand({argv + 2, argv + argc});
    Desktop::RunOptions window = Desktop::ParseOptions(argc, argv);
    Options options;
    std::string error = window.error;
    if (error.empty()) ParseGameOptions(window.unparsed, options, error);
    if (error == "help") {
        std::printf("%s%s", Usage, Desktop::GetOptionsHelp());
        return 0;
    }
    if (!error.empty()) {
        std::fprintf(stderr, "vossary: %s\n%s", error.c_str(), Usage);
        return 2;
    }
    Engine::ErrorLog::SetEcho(true);

    std::optional<App::Script> script;
    try {
        if (!options.script.empty()) script = App::LoadScript(options.script);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vossary: %s\n", failure.what());
        return 2;
    }

    std::unique_ptr<App::GameHost> host;
    try {
        App::HostOptions hostOptions;
        hostOptions.dataDir = options.dataDir;
        hostOptions.seed = options.seed;
        hostOptions.executable = argv[0];
        host = std::make_unique<App::GameHost>(hostOptions);
    } catch (const Engine::AssetError& failure) {
        std::fprintf(stderr, "vossary: cannot start: %s\n", failure.what());
        return 3;
    } catch (const App::DataFolderInUse& failure) {
        std::fprintf(stderr, "vossary: cannot start: %s\n", failure.what());
        return 4;
    }
    Engine::GameObject& drivers = Engine::GameObject::Create("Drivers");
    drivers.DontDestroyOnLoad();
    App::ScriptDriver* scriptDriver = nullptr;
    if (script) {
        scriptDriver = &drivers.AddComponent<App::ScriptDriver>(std::move(*script));
        if (!options.headless) scriptDriver->screenshot = [](const std::string& path) { Desktop::RequestScreenshot(path); };
    } else if (options.headless) {
        drivers.AddComponent<App::BotDriver>(options.levels, stdout);
    }

    if (options.headless) return RunHeadless(*host, scriptDriver);
    const int result = Desktop::Run(host->GetRuntime(), window);
    if (result != 0) {
        std::fprintf(stderr, "vossary: no window could be opened; run with --headless to play without one\n");
        return result;
    }
    return scriptDriver && !scriptDriver->GetFailure().empty() ? 1 : 0;
}
