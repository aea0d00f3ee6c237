/*
 * Turns the words after `simulate` into options, gets careers by playing them in workers or by
 * reading the parts of an earlier run, and puts both through the same summing, judging and
 * writing. RunSimulateCommand sets the order: options are checked, the out folder is made, the
 * goals are loaded, and only then are races played. The tables are written before the report is
 * drawn, since the plotting script is given just their folder and a title. A failed career is
 * named on stderr and turns the exit code to 1, but the races it did play still count.
 */
#include "app/SimulateCommand.hpp"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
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

// Goes to stdout for --help and to stderr after the message about a bad option. The defaults are
// written out by hand here, so they have to be changed together with those in SimulateOptions.
constexpr const char* Usage =
    "usage: vossary simulate --out DIR [--careers K] [--careers-from I] [--races N] [--bot sensible|idle]\n"
    "                        [--seed S] [--settings FILE] [--jobs J] [--no-report]\n"
    "       vossary simulate --out DIR --join PART [--join PART ...] [--bot sensible|idle] [--no-report]\n"
    "  --out DIR        folder for levels.csv, careers.csv, races.csv, goals.csv, report.png, report.html\n"
    "  --careers K      independent careers, each from a fresh store (default 16)\n"
    "  --careers-from I number of the first career (default 1): the careers I .. I+K-1 of the run with\n"
    "                   this seed, so one run can be played in parts on several machines\n"
    "  --races N        races per career (default 300)\n"
    "  --bot PLAN       sensible: buys while it can and merges every pair (default); idle: only plays\n"
    "  --seed S         seed of the first career; the others follow from it (default: from the system)\n"
    "  --settings FILE  a GameSettings document played in place of the shipped one\n"
    "  --jobs J         careers played at once (default: one per core)\n"
    "  --no-report      the tables only, without report.png and report.html\n"
    "  --join PART      the out folder of a part of a run; the parts' careers are summed up as one run\n"
    "                   (--bot names the bot they were played with, for judging them)\n";

// Both files are looked for in the folder of the executable, so the folder the command is started
// from does not matter.
constexpr const char* ReportScript = "balance_report.py";
constexpr const char* GoalsFile = "balance_goals.json";
// Debian's interpreter, the one python3-matplotlib installs for (another python3 may come first on PATH).
constexpr const char* Python = "/usr/bin/python3";

// The initial values stand for options that were not given. Parse writes straight into the struct,
// so after a failed Parse it may be half filled and must not be used.
struct SimulateOptions {
    int careers = 16;
    int firstCareer = 1;
    int races = 300;
    BotPlan bot = BotPlan::Sensible;
    // Empty means that none was given, which keeps 0 usable as a seed.
    std::optional<std::uint64_t> seed;
    std::filesystem::path settings;
    std::filesystem::path out;
    // hardware_concurrency() may return 0 when the number of cores is unknown, hence the floor of
    // one job.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::filesystem::path> parts;  // of a run to join; empty: play one
    bool playing = false;                      // an option of playing was given
    bool report = true;
};

// Reads the words once from left to right. An option that takes a value uses up the next word
// whatever it looks like, and a repeated option replaces the earlier value, except --join, which
// gathers a list. Checks across several options wait until all words are read, so their order is
// free. Help also returns false, with the error "help", which the caller has to tell from a real
// error.
bool Parse(const std::vector<std::string>& args, SimulateOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            error = "help";
            return false;
        }
        if (arg == "--no-report") {
            options.report = false;
            continue;
        }
        // Names are checked before the value is looked for, so a mistyped last word is reported as
        // unknown and not as lacking a value.
        if (arg != "--careers" && arg != "--careers-from" && arg != "--races" && arg != "--bot" &&
            arg != "--seed" && arg != "--settings" && arg != "--out" && arg != "--jobs" && arg != "--join") {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        // --bot is left out because a joined run also needs it, for judging. --no-report has
        // already been dealt with above, so it may go with --join too.
        options.playing |= arg != "--out" && arg != "--bot" && arg != "--join";
        bool good = true;
        if (arg == "--careers") good = ParseNumber(value, options.careers) && options.careers >= 1;
        // The first number and the count are each held to half the int range, so that first +
        // count in MakeCareerSeeds still fits: with 32-bit ints the largest sum is 1073741823 +
        // 1073741823 = 2147483646.
        if (arg == "--careers-from")
            good = ParseNumber(value, options.firstCareer) && options.firstCareer >= 1 &&
                   options.firstCareer <= std::numeric_limits<int>::max() / 2;
        if (arg == "--races") good = ParseNumber(value, options.races) && options.races >= 1;
        if (arg == "--jobs") good = ParseNumber(value, options.jobs) && options.jobs >= 1;
        // emplace() puts a zero into the optional and returns a reference to it for ParseNumber to
        // fill. After a bad number the optional stays set, which does no harm because Parse then
        // fails.
        if (arg == "--seed") good = ParseNumber(value, options.seed.emplace());
        if (arg == "--bot") {
            good = value == "sensible" || value == "idle";
            options.bot = value == "idle" ? BotPlan::Idle : BotPlan::Sensible;
        }
        if (arg == "--settings") options.settings = value;
        if (arg == "--out") options.out = value;
        if (arg == "--join") options.parts.emplace_back(value);
        if (!good) {
            error = arg +
                    (arg == "--bot" ? " takes sensible or idle, not '"
                                    : " needs a whole number of at least 1, not '") +
                    value + "'";
            // 0 is a valid seed, so the general wording "at least 1" would be wrong here.
            if (arg == "--seed") error = "--seed needs a whole number, not '" + value + "'";
            return false;
        }
    }
    if (options.out.empty()) {
        error = "--out DIR is needed";
        return false;
    }
    if (!options.parts.empty() && options.playing) {
        error = "--join sums up parts already played: it takes no options of playing";
        return false;
    }
    if (options.careers > std::numeric_limits<int>::max() / 2) {
        error = "--careers is too large";
        return false;
    }
    // Tested once here, before any worker is started with this path.
    if (!options.settings.empty() && !std::filesystem::is_regular_file(options.settings)) {
        error = options.settings.string() + ": no such settings file";
        return false;
    }
    return true;
}

// One line on stderr, redrawn in place on a terminal; elsewhere a new line every tenth.
class ProgressBar {
public:
    // Asks about stderr, where the bar is drawn, because stdout may be redirected on its own.
    // `total` must be at least 1, since Step divides by it.
    explicit ProgressBar(int total) : total(total), terminal(::isatty(STDERR_FILENO) == 1) {}

    // Called once for each finished race. Off a terminal, 200 races print after race 1 (tenth 0
    // differs from the initial -1), then after races 20, 40 and so on up to 200.
    void Step() {
        ++done;
        const int tenth = done * 10 / total;
        if (!terminal && tenth == shownTenth && done != total) return;
        shownTenth = tenth;
        constexpr int Width = 30;
        // Rounds down: 50 of 200 races give 50 * 30 / 200 = 7 marks and 23 dots.
        const int filled = done * Width / total;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Takes the rest to run at the average pace so far: 50 of 200 races in 25 s are 0.5 s a
        // race, so 150 races need 75 s, shown as 1:15.
        const int left = static_cast<int>(seconds / done * (total - done));
        // On a terminal the newline is held back until the last race, so that the next "\r"
        // returns to the same line and overwrites it.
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

// Whole values print without decimals and others with three: 12.0 gives "12" and 0.4567 gives
// "0.457". No value gives an empty string.
std::string Figure(const std::optional<double>& value) {
    if (!value) return "";
    char text[32];
    std::snprintf(text, sizeof text, *value == std::floor(*value) ? "%.0f" : "%.3f", *value);
    return text;
}

// One line per judged figure: its value, its goal and whether the run meets it.
void PrintSummary(const std::vector<JudgedFigure>& figures) {
    int missed = 0;
    for (const JudgedFigure& figure : figures) {
        // The result may be empty. Comparing an empty optional with false gives false, so such a
        // figure is not counted as missed, and its last column stays blank.
        const std::optional<bool> met = figure.IsMet();
        missed += met == false ? 1 : 0;
        // Bounds of 0.4 and 0.6 read "0.400 to 0.600"; with one of them missing it is "at least
        // 0.400" or "at most 0.600".
        const std::string goal = !figure.low && !figure.high ? ""
                                 : !figure.low               ? "at most " + Figure(figure.high)
                                 : !figure.high              ? "at least " + Figure(figure.low)
                                                : Figure(figure.low) + " to " + Figure(figure.high);
        // The strings returned by Figure live until the end of this whole statement, so their
        // c_str() pointers are still valid inside printf.
        std::printf("  %-58s %8s  %-16s %s\n", figure.name.c_str(),
                    figure.value ? Figure(figure.value).c_str() : "-", goal.c_str(),
                    !met   ? ""
                    : *met ? "ok"
                           : "MISSED");
    }
    std::printf("%d of the goals missed\n", missed);
}

std::vector<Career> Play(const SimulateOptions& options, std::uint64_t base) {
    CareerPlan plan;
    plan.races = options.races;
    plan.bot = options.bot;
    plan.settings = options.settings;
    plan.executable = Desktop::GetExecutablePath();
    ProgressBar progress(options.careers * options.races);
    std::vector<Career> careers =
        PlayCareers(plan, MakeCareerSeeds(base, options.careers, options.firstCareer), options.jobs,
                    [&] { progress.Step(); });
    // PlayCareers keeps the order of the seeds, so the place in the vector gives the number: with
    // --careers-from 17 the first two careers become 17 and 18. Join later orders careers by these
    // numbers.
    for (std::size_t k = 0; k < careers.size(); ++k)
        careers[k].number = options.firstCareer + static_cast<int>(k);
    return careers;
}

// Sorting by number brings equal numbers side by side whatever the order of the parts, so
// comparing neighbours finds every duplicate. Parts with careers 1 to 8 and 8 to 16 throw on
// career 8, which would otherwise count twice.
std::vector<Career> Join(const std::vector<std::filesystem::path>& parts) {
    std::vector<Career> careers;
    for (const std::filesystem::path& part : parts) {
        std::vector<Career> played = ReadCareers(part);
        careers.insert(careers.end(), played.begin(), played.end());
    }
    std::sort(careers.begin(), careers.end(),
              [](const Career& a, const Career& b) { return a.number < b.number; });
    for (std::size_t k = 1; k < careers.size(); ++k) {
        if (careers[k].number == careers[k - 1].number)
            throw std::runtime_error("career " + std::to_string(careers[k].number) +
                                     " is in two of the parts");
    }
    return careers;
}

// A played run names its seed, which may have been drawn from the system, so that it can be played
// again. A joined run gives only the counts of careers and parts, and the bot.
std::string Title(const SimulateOptions& options, std::uint64_t base, std::size_t careers) {
    const std::string bot = options.bot == BotPlan::Idle ? "idle" : "sensible";
    if (!options.parts.empty())
        return std::to_string(careers) + " careers joined from " + std::to_string(options.parts.size()) +
               " parts, " + bot + " bot";
    return std::to_string(options.careers) + " careers x " + std::to_string(options.races) + " races, " +
           bot + " bot, seed " + std::to_string(base) +
           (options.firstCareer > 1 ? ", from career " + std::to_string(options.firstCareer) : "") +
           (options.settings.empty() ? "" : ", settings " + options.settings.filename().string());
}

}  // namespace

bool DrawReport(const std::filesystem::path& script, const std::filesystem::path& folder,
                const std::string& title) {
    // A negative code is taken to mean that the interpreter did not start, a positive one that the
    // script itself failed.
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
    // The second test asks for what the rest needs: a folder at this path, whether it was made now
    // or was there before.
    if (made || !std::filesystem::is_directory(options.out)) {
        std::fprintf(stderr, "vossary simulate: %s: cannot make the folder\n", options.out.string().c_str());
        return 2;
    }

    const std::filesystem::path executable = Desktop::GetExecutablePath();
    const std::uint64_t base = options.seed ? *options.seed : Engine::Random::SeedFromSystem();
    std::vector<Career> careers;
    BalanceGoals goals;
    try {
        goals = LoadBalanceGoals(executable.parent_path() / GoalsFile);
        careers = options.parts.empty() ? Play(options, base) : Join(options.parts);
    } catch (const std::exception& failure) {
        // The leading newline leaves a progress line that may still be open on the terminal.
        std::fprintf(stderr, "\nvossary simulate: %s\n", failure.what());
        return 1;
    }
    // A set, so that many careers failing for the same reason give a single line.
    std::set<std::string> failures;
    for (const Career& career : careers) {
        if (!career.failure.empty()) failures.insert(career.failure);
    }
    for (const std::string& failure : failures)
        std::fprintf(stderr, "vossary simulate: a career failed: %s\n", failure.c_str());
    // Without a single race there is nothing to sum up, so the command stops before it touches
    // tables already in the folder. This also holds when no careers were read at all.
    if (std::all_of(careers.begin(), careers.end(),
                    [](const Career& career) { return career.races.empty(); }))
        return 1;

    const std::vector<LevelFigures> levels = SummariseLevels(careers);
    const std::vector<JudgedFigure> figures = JudgeRun(careers, levels, goals, options.bot);
    try {
        WriteLevelsCsv(options.out / "levels.csv", levels);
        WriteCareersCsv(options.out / "careers.csv", careers);
        WriteRacesCsv(options.out / "races.csv", careers);
        WriteGoalsCsv(options.out / "goals.csv", figures);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "vossary simulate: %s\n", failure.what());
        return 1;
    }
    PrintSummary(figures);
    const std::string title = Title(options, base, careers.size());
    // With --no-report the script is not run and the report counts as drawn, so the exit code can
    // still be 0.
    const bool drawn =
        !options.report || DrawReport(executable.parent_path() / ReportScript, options.out, title);
    std::printf("wrote %s\n", options.out.string().c_str());
    // Missed goals do not change the exit code; they show only in the summary and the tables.
    return failures.empty() && drawn ? 0 : 1;
}

}  // namespace App
