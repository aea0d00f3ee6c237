#include "app/SimulateCommand.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <set>
#include <thread>

#include "app/BalanceFigures.hpp"
#include "app/Parsing.hpp"
#include "app/Simulation.hpp"
#include "platform/desktop/Processes.hpp"
#include "platform/engine/Random.hpp"

namespace App {
namespace {

constexpr const char* Usage =
    "usage: vossary simulate --out DIR [--careers K] [--races N] [--bot sensible|idle] [--seed S]\n"
    "                        [--settings FILE] [--jobs J]\n"
    "  --out DIR        folder for levels.csv, careers.csv, report.png and report.html\n"
    "  --careers K      independent careers, each from a fresh store (default 16)\n"
    "  --races N        races per career (default 300)\n"
    "  --bot PLAN       sensible: buys while it can and merges every pair (default); idle: only plays\n"
    "  --seed S         seed of the first career; the others follow from it (default: from the system)\n"
    "  --settings FILE  a GameSettings document played in place of the shipped one\n"
    "  --jobs J         careers played at once (default: one per core)\n";

constexpr const char* ReportScript = "balance_report.py";
// Debian's interpreter, the one python3-matplotlib installs for (another python3 may come first on PATH).
constexpr const char* Python = "/usr/bin/python3";

struct SimulateOptions {
    int careers = 16;
    int races = 300;
    BotPlan bot = BotPlan::Sensible;
    std::optional<std::uint64_t> seed;
    std::filesystem::path settings;
    std::filesystem::path out;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
};

bool Parse(const std::vector<std::string>& args, SimulateOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            error = "help";
            return false;
        }
        if (arg != "--careers" && arg != "--races" && arg != "--bot" && arg != "--seed" &&
            arg != "--settings" && arg != "--out" && arg != "--jobs") {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        bool good = true;
        if (arg == "--careers") good = ParseNumber(value, options.careers) && options.careers >= 1;
        if (arg == "--races") good = ParseNumber(value, options.races) && options.races >= 1;
        if (arg == "--jobs") good = ParseNumber(value, options.jobs) && options.jobs >= 1;
        if (arg == "--seed") good = ParseNumber(value, options.seed.emplace());
        if (arg == "--bot") {
            good = value == "sensible" || value == "idle";
            options.bot = value == "idle" ? BotPlan::Idle : BotPlan::Sensible;
        }
        if (arg == "--settings") options.settings = value;
        if (arg == "--out") options.out = value;
        if (!good) {
            error = arg +
                    (arg == "--bot" ? " takes sensible or idle, not '"
                                    : " needs a whole number of at least 1, not '") +
                    value + "'";
            if (arg == "--seed") error = "--seed needs a whole number, not '" + value + "'";
            return false;
        }
    }
    if (options.out.empty()) {
        error = "--out DIR is needed";
        return false;
    }
    if (!options.settings.empty() && !std::filesystem::is_regular_file(options.settings)) {
        error = options.settings.string() + ": no such settings file";
        return false;
    }
    return true;
}

// One line on stderr, redrawn in place on a terminal; elsewhere a new line every tenth.
class ProgressBar {
public:
    explicit ProgressBar(int total) : total(total), terminal(::isatty(STDERR_FILENO) == 1) {}

    void Step() {
        ++done;
        const int tenth = done * 10 / total;
        if (!terminal && tenth == shownTenth && done != total) return;
        shownTenth = tenth;
        constexpr int Width = 30;
        const int filled = done * Width / total;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int left = static_cast<int>(seconds / done * (total - done));
        std::fprintf(stderr, "%ssimulate [%s%s] %d/%d races, %d:%02d left%s", terminal ? "\r" : "",
                     std::string(static_cast<std::size_t>(filled), '#').c_str(),
                     std::string(static_cast<std::size_t>(Width - filled), '.').c_str(), done, total,
                     left / 60, left % 60, terminal && done != total ? "" : "\n");
        std::fflush(stderr);
    }

private:
    int total;
    bool terminal;
    int done = 0;
    int shownTenth = -1;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

void PrintSummary(const std::vector<Career>& careers, const std::vector<LevelFigures>& levels) {
    int longest = 0;
    for (const Career& career : careers) longest = std::max(longest, career.GetLongestLosingStreak());
    int below = 0;
    const LevelFigures* worst = nullptr;
    for (const LevelFigures& level : levels) {
        if (level.reached < 4 || level.level > 200) continue;
        if (level.GetWinRate() < 0.4) ++below;
        if (!worst || level.GetWinRate() < worst->GetWinRate()) worst = &level;
    }
    std::printf(
        "median final level %d, longest losing streak %d, levels under 40%% (reached by 4+ careers) %d",
        GetMedianFinalLevel(careers), longest, below);
    if (worst) std::printf(", hardest level %d won in %.0f%%", worst->level, worst->GetWinRate() * 100);
    std::printf("\n");
}

}  // namespace

bool DrawReport(const std::filesystem::path& script, const std::filesystem::path& folder,
                const std::string& title) {
    const int code = Desktop::RunProgram(Python, {script.string(), folder.string(), title});
    if (code == 0) return true;
    std::fprintf(stderr, "vossary simulate: the report could not be drawn (%s)\n",
                 code < 0 ? "/usr/bin/python3 did not run" : "the plotting script failed");
    return false;
}

int RunSimulateCommand(const std::vector<std::string>& arguments) {
    SimulateOptions options;
    std::string error;
    if (!Parse(arguments, options, error)) {
        if (error == "help") {
            std::printf("%s", Usage);
            return 0;
        }
        std::fprintf(stderr, "vossary simulate: %s\n%s", error.c_str(), Usage);
        return 2;
    }
    std::error_code made;
    std::filesystem::create_directories(options.out, made);
    if (made || !std::filesystem::is_directory(options.out)) {
        std::fprintf(stderr, "vossary simulate: %s: cannot make the folder\n", options.out.string().c_str());
        return 2;
    }

    const std::filesystem::path executable = Desktop::GetExecutablePath();
    CareerPlan plan;
    plan.races = options.races;
    plan.bot = options.bot;
    plan.settings = options.settings;
    plan.executable = executable;
    const std::uint64_t base = options.seed ? *options.seed : Engine::Random::SeedFromSystem();
    ProgressBar progress(options.careers * options.races);
    std::vector<Career> careers;
    try {
        careers =
            PlayCareers(plan, MakeCareerSeeds(base, options.careers), options.jobs, [&] { progress.Step(); });
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "\nvossary simulate: %s\n", failure.what());
        return 1;
    }
    std::set<std::string> failures;
    for (const Career& career : careers) {
        if (!career.failure.empty()) failures.insert(career.failure);
    }
    for (const std::string& failure : failures)
        std::fprintf(stderr, "vossary simulate: a career failed: %s\n", failure.c_str());
    if (std::all_of(careers.begin(), careers.end(),
                    [](const Career& career) { return career.races.empty(); }))
        return 1;

    const std::vector<LevelFigures> levels = SummariseLevels(careers);
    try {
        WriteLevelsCsv(options.out / "levels.csv", levels);
        WriteCareersCsv(options.out / "careers.csv", careers);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vossary simulate: %s\n", failure.what());
        return 1;
    }
    PrintSummary(careers, levels);
    const std::string title =
        std::to_string(options.careers) + " careers x " + std::to_string(options.races) + " races, " +
        (options.bot == BotPlan::Idle ? "idle" : "sensible") + " bot, seed " + std::to_string(base) +
        (options.settings.empty() ? "" : ", settings " + options.settings.filename().string());
    const bool drawn = DrawReport(executable.parent_path() / ReportScript, options.out, title);
    std::printf("wrote %s\n", options.out.string().c_str());
    return failures.empty() && drawn ? 0 : 1;
}

}  // namespace App
