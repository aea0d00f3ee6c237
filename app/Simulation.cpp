/*
 * Plays careers of the bot through a headless GameHost and carries the results from worker
 * processes to the parent as lines of text. In a worker, PlayCareer stands up the host, adds the
 * bot and records each race; RaceLine and ClosingLine write what ApplyLine reads back, so the
 * order of fields must change in both places at once. PlayCareers stores trouble as the failure
 * text of the career it befell, so the other careers are kept. PlayUpToLevel runs the same bot on
 * a data folder in one worker, and throws when the level is not reached.
 */
#include "app/Simulation.hpp"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "app/GameHost.hpp"
#include "app/GameView.hpp"
#include "game/board/PlayerCellsSaveManager.hpp"
#include "platform/desktop/Processes.hpp"
#include "platform/engine/GameObject.hpp"

namespace App {
namespace {

std::string DescribeBoard() {
    std::vector<int> powers;
    for (const Vossary::CellData& animal : Vossary::PlayerCellsSaveManager::GetSavedCellsData())
        powers.push_back(animal.p);
    // Sorting through reverse iterators leaves the strongest first: powers 1, 3, 2 end up as "3 2
    // 1".
    std::sort(powers.rbegin(), powers.rend());
    std::string text;
    for (int power : powers) text += (text.empty() ? "" : " ") + std::to_string(power);
    return text;
}

// ---- a worker's report to the parent: one line per race, then a closing line ----

std::string RaceLine(const RaceRecord& race) {
    std::string line = "r";
    // Numbers only, with a win sent as 1 and a loss as 0, so a race won on level 3 starts "r 3 1".
    for (int value : {race.level, race.won ? 1 : 0, race.coinsEarned, race.price, race.playerStrength,
                      race.enemyStrength, race.topPower, race.playerPieces, race.enemyPieces})
        line += " " + std::to_string(value);
    return line;
}

// A report is read line by line, so a newline inside an error message would cut it short and leave
// the rest to be read as a line of its own.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// "e 250 3 2 1" stands for 250 coins and a board with powers 3, 2 and 1. The board comes last
// because it contains spaces. A failure is sent in place of both.
std::string ClosingLine(const Career& career) {
    if (!career.failure.empty()) return "f " + OneLine(career.failure);
    return "e " + std::to_string(career.coins) + " " + career.board;
}

// Applies one report line to its career; false when the line is not one a worker writes.
bool ApplyLine(const std::string& line, Career& career, bool& ended) {
    std::istringstream in(line);
    char kind = 0;
    in >> kind;
    if (kind == 'r') {
        RaceRecord race;
        int won = 0;
        in >> race.level >> won >> race.coinsEarned >> race.price >> race.playerStrength >>
            race.enemyStrength >> race.topPower >> race.playerPieces >> race.enemyPieces;
        race.won = won != 0;
        // A stream stays failed once a number is missing or unreadable, so one test covers all
        // nine reads, and the career is still unchanged when the line is refused.
        if (!in || race.level < 1) return false;
        career.races.push_back(race);
        return true;
    }
    if (kind == 'e' || kind == 'f') {
        // Set before the rest is read, so even a bad closing line counts as the end of the report.
        ended = true;
        if (kind == 'e') in >> career.coins;
        // std::ws skips the gap before the text, and getline takes the remainder with its spaces.
        // An empty board leaves nothing to read, which is accepted; an empty failure text is not.
        std::getline(in >> std::ws, kind == 'e' ? career.board : career.failure);
        return kind == 'e' || !career.failure.empty();
    }
    return false;
}

HostOptions MakeHostOptions(const CareerPlan& plan, std::uint64_t seed) {
    HostOptions options;
    options.assets = plan.assets;
    options.settings = plan.settings;
    // PlayUpToLevel switches this off again and names a data folder instead.
    options.memoryStore = true;
    options.seed = seed;
    options.executable = plan.executable;
    return options;
}

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// unique_ptr does not call its deleter on a null pointer, so wrapping the result before testing it
// is fine when fopen fails.
File OpenNowhere() {
    File silent(std::fopen("/dev/null", "w"), &std::fclose);
    if (!silent) throw std::runtime_error("cannot open /dev/null");
    return silent;
}

// The bot of `plan` in the game just stood up, writing its lines to `silent`.
BotDriver& AddSilentBot(const CareerPlan& plan, const File& silent) {
    Engine::GameObject& drivers = Engine::GameObject::Create("Drivers");
    drivers.DontDestroyOnLoad();
    // The bot is handed the bare FILE pointer, so the caller has to keep `silent` open while the
    // game runs.
    return drivers.AddComponent<BotDriver>(plan.races, silent.get(), plan.bot);
}

}  // namespace

// A win moves one level on: after a last race on level 7 this gives 8 if it was won and 7 if it
// was lost. Without races it is level 1.
int Career::GetFinalLevel() const {
    if (races.empty()) return 1;
    return races.back().level + (races.back().won ? 1 : 0);
}

// A win sets the count back to zero: lost, lost, won, lost counts 1, 2, 0, 1 and gives 2.
int Career::GetLongestLosingStreak() const {
    int longest = 0;
    int current = 0;
    for (const RaceRecord& race : races) {
        current = race.won ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return longest;
}

Career PlayCareer(const CareerPlan& plan, std::uint64_t seed,
                  const std::function<void(const RaceRecord&)>& onRace) {
    Career career;
    career.seed = seed;
    GameHost host(MakeHostOptions(plan, seed));
    const File silent = OpenNowhere();
    BotDriver& bot = AddSilentBot(plan, silent);
    // The bot keeps references to `career` and `onRace`, both of which outlast the run below.
    bot.onRace = [&career, &onRace](const RaceRecord& race) {
        career.races.push_back(race);
        if (onRace) onRace(race);
    };
    host.RunHeadless();
    career.coins = GetCoins();
    career.board = DescribeBoard();
    // Fewer races than planned mean that the run ended early. The races played stay in the career
    // beside the failure text.
    if (static_cast<int>(career.races.size()) != plan.races) {
        career.failure = "stuck after " + std::to_string(career.races.size()) + " of " +
                         std::to_string(plan.races) + " races, on level " + std::to_string(GetLevel());
    }
    return career;
}

// `work` runs in the worker process, while `onLine` and `onEnd` run in the parent. The worker
// therefore cannot fill `careers` itself, and whatever the parent should know has to go through
// `send`.
std::vector<Career> PlayCareers(const CareerPlan& plan, const std::vector<std::uint64_t>& seeds, int jobs,
                                const std::function<void()>& onRace) {
    std::vector<Career> careers(seeds.size());
    // char and not bool, because the elements of a vector<bool> have no |= operator.
    std::vector<char> ended(seeds.size(), 0);
    // The report lines do not carry the seed, so the parent fills it in.
    for (std::size_t k = 0; k < seeds.size(); ++k) careers[k].seed = seeds[k];
    Desktop::WorkerCallbacks callbacks;
    callbacks.work = [&](int job, const Desktop::SendLine& send) {
        Career career;
        try {
            career = PlayCareer(plan, seeds[static_cast<std::size_t>(job)],
                                [&send](const RaceRecord& race) { send(RaceLine(race)); });
        } catch (const std::exception& error) {
            // The assignment above did not happen, so this career holds only the message. Races
            // sent before the exception have already reached the parent.
            career.failure = error.what();
        }
        send(ClosingLine(career));
    };
    callbacks.onLine = [&](int job, const std::string& line) {
        Career& career = careers[static_cast<std::size_t>(job)];
        bool closed = false;
        const std::size_t before = career.races.size();
        // The first unreadable line becomes the failure; later unreadable ones do not replace it.
        if (!ApplyLine(line, career, closed) && career.failure.empty())
            career.failure = "unreadable report: " + line;
        ended[static_cast<std::size_t>(job)] |= closed;
        // The list grows only on a race line that was read well, so closing lines and bad lines do
        // not advance the progress.
        if (onRace && career.races.size() > before) onRace();
    };
    callbacks.onEnd = [&](int job, const std::string& failure) {
        Career& career = careers[static_cast<std::size_t>(job)];
        // What the career itself reported goes before what is known of its process. A worker that
        // ended with neither a failure nor a closing line is marked as failed too, so its races do
        // not pass for a whole career.
        if (career.failure.empty() && !failure.empty()) career.failure = failure;
        if (career.failure.empty() && !ended[static_cast<std::size_t>(job)])
            career.failure = "the worker sent no report";
    };
    Desktop::RunInWorkers(static_cast<int>(seeds.size()), jobs, callbacks);
    return careers;
}

std::vector<std::uint64_t> MakeCareerSeeds(std::uint64_t base, int count, int first) {
    // SplitMix64: neighbouring bases still give unrelated seeds.
    std::vector<std::uint64_t> seeds;
    // Each seed depends on `base` and the career's number alone, so a part with `first` = 9 gets
    // the same seeds as careers 9 onwards of the whole run. The unsigned arithmetic below is meant
    // to wrap at 64 bits.
    for (int k = first; k < first + count; ++k) {
        std::uint64_t z = base + 0x9E3779B97F4A7C15ull * static_cast<std::uint64_t>(k);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        seeds.push_back(z ^ (z >> 31));
    }
    return seeds;
}

// Here a line from the worker means failure and silence means success, unlike in PlayCareers.
void PlayUpToLevel(const CareerPlan& plan, const std::filesystem::path& dataDir, std::uint64_t seed,
                   int level) {
    std::string failure;
    Desktop::WorkerCallbacks callbacks;
    callbacks.work = [&](int, const Desktop::SendLine& send) {
        HostOptions options = MakeHostOptions(plan, seed);
        options.memoryStore = false;
        options.dataDir = dataDir;
        try {
            GameHost host(options);
            const File silent = OpenNowhere();
            BotDriver& bot = AddSilentBot(plan, silent);
            // Ahead of the bot, which looks at a new start screen only half a second later.
            struct QuitAtLevel {
                Engine::Runtime& runtime;
                int level;
            } quit{Engine::Runtime::Current(), level};
            // The hook gets the address of `quit`, so `quit` must stay in scope until RunHeadless
            // has returned.
            quit.runtime.GetHooks(Engine::Phase::Input).Add({&quit, [](QuitAtLevel& at) {
                                                                 if (GetLevel() >= at.level &&
                                                                     IsScreenShown("Start") &&
                                                                     !IsScreenShown("Splash"))
                                                                     at.runtime.RequestQuit();
                                                             }});
            host.RunHeadless();
            // The run may also end because the bot stopped, so the level is looked at again. The
            // bot's own reason is sent if it has one.
            if (GetLevel() < level) {
                send(OneLine(bot.GetFailure().empty()
                                 ? "the bot was still on level " + std::to_string(GetLevel()) + " after " +
                                       std::to_string(plan.races) + " races"
                                 : bot.GetFailure()));
            }
        } catch (const std::exception& error) {
            send(OneLine(error.what()));
        }
    };
    callbacks.onLine = [&](int, const std::string& line) { failure = line; };
    callbacks.onEnd = [&](int, const std::string& ended) {
        // The end of the process is blamed only when the worker sent no reason itself.
        if (failure.empty()) failure = ended;
    };
    Desktop::RunInWorkers(1, 1, callbacks);
    if (!failure.empty())
        throw std::runtime_error("no board could be played up to level " + std::to_string(level) + ": " +
                                 failure);
}

}  // namespace App
