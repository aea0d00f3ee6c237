/*
 * Plays the game without a person, through coroutines that tap and drag at screen points and wait
 * for frames to pass. OnCreate hands a Play routine to Begin, which hooks it to the runtime's Feed
 * phase. BotDriver repeats a cycle of start screen, optional buying and merging, and a race, then
 * prints its totals as one line of JSON. ScriptDriver runs a parsed list of commands and stops at
 * the first failure. Both set `done` at the end, with the reason in `failure` if there is one, and
 * ask the runtime to quit.
 */
#include "app/Drivers.hpp"

#include <algorithm>
#include <stdexcept>

#include "app/GameView.hpp"
#include "app/Parsing.hpp"
#include "app/Pointer.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Runtime.hpp"

namespace App {
namespace {

// The parser checked every number of a script, so these read well-formed text.
float Number(const std::string& text) {
    float value = 0;
    ParseNumber(text, value);
    return value;
}

int Whole(const std::string& text) {
    int value = 0;
    ParseNumber(text, value);
    return value;
}

// Two board cells that hold animals of one power that can still merge; false when there are none.
bool FindMergePair(int& from, int& to) {
    // Powers count from 0, so the highest is the count less one, and two animals of it have
    // nothing to merge into. A negative power is an empty cell.
    const int highestPower = Vossary::AnimalsTypeManager::GetAnimalTypesCount() - 1;
    const int count = GetCellCount();
    for (int a = 0; a < count; ++a) {
        const int power = GetCellPower(a);
        if (power < 0 || power >= highestPower) continue;
        for (int b = a + 1; b < count; ++b) {
            if (GetCellPower(b) == power) {
                // The later cell is dragged onto the earlier one. With powers 2, 0, 2, 0 and 2
                // below the highest, cell 2 goes onto cell 0 before the pair of zeros is looked
                // at.
                from = b;
                to = a;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

void Driver::Begin(Engine::Routine routine) {
    // Stored before the hook is added, so a routine is in place by the time ResumePlayer can be
    // called.
    player = std::move(routine);
    subscriptions.Add(Engine::Runtime::Current().GetHooks(Engine::Phase::Feed), this, &Driver::ResumePlayer);
}

// ---- bot ----

void BotDriver::OnCreate() {
    Begin(Play());
}

Engine::Routine BotDriver::Play() {
    for (int race = 1; race <= races; ++race) {
        co_await WaitForStartScreen();
        // The awaited routine may have given up, which has already printed the totals and asked to
        // quit. Going on would play past that report; the same holds after RunRace.
        if (done) co_return;
        if (plan == BotPlan::Sensible) co_await BuyAndMerge();
        co_await RunRace(race);
        if (done) co_return;
    }
    Finish();
}

Engine::Routine BotDriver::WaitForStartScreen() {
    const double since = Engine::GetTime().unscaledTime;
    // The start screen can count as shown while the splash is still up, so the wait lasts until
    // the splash is gone too.
    while (!IsScreenShown("Start") || IsScreenShown("Splash")) {
        if (Engine::GetTime().unscaledTime - since > RaceTimeout) {
            GiveUp("the start screen did not come back within " +
                   std::to_string(static_cast<int>(RaceTimeout)) + " s of game time");
            co_return;
        }
        co_await Engine::NextFrame{};
    }
    co_await WaitSeconds(0.5f);
}

Engine::Routine BotDriver::BuyAndMerge() {
    // Buying comes first, and a merge is tried only when nothing can be bought; each merge leads
    // back to the buying check. It ends when neither is possible, or after 64 steps, so a tap or
    // drag without effect cannot keep it here for ever.
    for (int guard = 0; guard < 64; ++guard) {
        if (CanBuy()) {
            co_await Tap(ScreenPointOfUiObject(ScenePaths::BuyButton));
            co_await WaitSeconds(0.3f);
            continue;
        }
        int from = 0;
        int to = 0;
        if (!FindMergePair(from, to)) break;
        co_await Drag(GetCellScreenPoint(from), GetCellScreenPoint(to), 0.3f);
        co_await WaitSeconds(0.8f);
    }
}

Engine::Routine BotDriver::RunRace(int number) {
    const int level = GetLevel();
    // Read before play is pressed, so the record holds the level, price and strengths the race was
    // entered with, whatever its outcome changes. The fields for the result are filled in after
    // the race.
    RaceRecord record{level, false, 0, GetNextPrice(), GetBoardStrength(), GetEnemyStrength()};
    for (int cell = 0; cell < GetCellCount(); ++cell)
        record.topPower = std::max(record.topPower, GetCellPower(cell));
    co_await Tap(ScreenPointOfUiObject(ScenePaths::PlayButton));
    const double started = Engine::GetTime().unscaledTime;
    while (!IsRaceOver()) {
        if (Engine::GetTime().unscaledTime - started > RaceTimeout) {
            GiveUp("race " + std::to_string(number) + ": level " + std::to_string(level) +
                   " did not end within " + std::to_string(static_cast<int>(RaceTimeout)) +
                   " s of game time");
            // A race that times out is neither counted nor handed to `onRace`.
            co_return;
        }
        co_await Engine::NextFrame{};
    }
    const bool won = IsRaceWon();
    ++report.races;
    ++(won ? report.wins : report.losses);
    record.won = won;
    record.coinsEarned = GetCoinsEarnedInRace();
    record.playerPieces = GetPlayerPieces();
    record.enemyPieces = GetEnemyPieces();
    if (onRace) onRace(record);
    std::fprintf(out, "[%d/%d] level %d: %s, pieces %d-%d, coins +%d\n", number, races, level,
                 won ? "win" : "loss", record.playerPieces, record.enemyPieces, record.coinsEarned);
    // Output that does not go to a terminal is usually buffered in blocks; flushing shows each
    // race as it ends.
    std::fflush(out);
    const char* screen = won ? "Success" : "Lose";
    const char* button = won ? ScenePaths::SuccessButton : ScenePaths::LoseButton;
    while (!IsScreenShown(screen)) co_await Engine::NextFrame{};
    // The panel pops in before its button takes presses: press again until the screen goes.
    for (int attempt = 0; attempt < StepAttempts && IsScreenShown(screen); ++attempt) {
        // If the screen outlasts these presses, nothing is reported here. Before another race it
        // is the timeout in WaitForStartScreen that ends a run which is stuck.
        co_await WaitSeconds(1);
        co_await Tap(ScreenPointOfUiObject(button));
    }
}

// Does not stop the calling routine, which has to co_return itself. The totals are still printed,
// for the races completed so far.
void BotDriver::GiveUp(const std::string& reason) {
    failure = reason;
    std::fprintf(out, "%s; stopping\n", reason.c_str());
    Finish();
}

void BotDriver::Finish() {
    // The seed makes any run repeatable: --seed with it plays the same races again.
    std::fprintf(out,
                 "{\"races\":%d,\"wins\":%d,\"losses\":%d,\"finalLevel\":%d,\"coins\":%d,\"board\":%s,"
                 "\"seed\":%llu}\n",
                 report.races, report.wins, report.losses, GetLevel(), GetCoins(), GetBoardJson().c_str(),
                 static_cast<unsigned long long>(Engine::Random::GetSeed()));
    std::fflush(out);
    done = true;
    Engine::Runtime::Current().RequestQuit();
}

// ---- script ----

void ScriptDriver::OnCreate() {
    Begin(Play());
}

Engine::Routine ScriptDriver::Play() {
    for (const ScriptCommand& command : script.commands) {
        try {
            // A check lets no frame pass, so it sees the game just as the command before it left
            // it. It reports a mismatch by throwing, and the handler below adds the script's file
            // and line.
            if (command.verb == "expect") {
                Check(command);
            } else if (command.verb == "quit") {
                break;
            } else {
                co_await Run(command);
            }
        } catch (const std::exception& error) {
            failure = script.file + ":" + std::to_string(command.line) + ": " + error.what();
            break;
        }
        // The handler has left the loop already, so this stops on a failure recorded without an
        // exception.
        if (!failure.empty()) break;
    }
    // Reached after the last command, on quit and on a failure alike.
    done = true;
    Engine::Runtime::Current().RequestQuit();
}

Engine::Routine ScriptDriver::Run(const ScriptCommand& command) {
    const auto& a = command.arguments;
    if (command.verb == "wait") {
        co_await WaitSeconds(Number(a[0]));
    } else if (command.verb == "tap") {
        co_await Tap(CanvasToScreen({Number(a[0]), Number(a[1])}));
    } else if (command.verb == "drag") {
        // Four numbers give the start and the end; a fifth replaces the default of 0.3. So 10 20
        // 30 40 drags from (10, 20) to (30, 40) in canvas coordinates.
        co_await Drag(CanvasToScreen({Number(a[0]), Number(a[1])}),
                      CanvasToScreen({Number(a[2]), Number(a[3])}), a.size() > 4 ? Number(a[4]) : 0.3f);
    } else if (command.verb == "press") {
        co_await Tap(ScreenPointOfUiObject(a[0]));
    } else if (command.verb == "drag-cell") {
        co_await Drag(GetCellScreenPoint(Whole(a[0])), GetCellScreenPoint(Whole(a[1])), 0.3f);
    } else if (command.verb == "key") {
        // A frame passes after the press, so the next command does not run in the same frame as
        // the key.
        Engine::Input::PressKey(Engine::Input::KeyFromName(a[0]));
        co_await Engine::NextFrame{};
    } else if (command.verb == "screenshot") {
        // Without a callback the command only lets a frame pass, and the script goes on.
        if (screenshot) screenshot(a[0]);
        co_await Engine::NextFrame{};
    }
}

void ScriptDriver::Check(const ScriptCommand& command) {
    const auto& a = command.arguments;
    // Throws, so the first mismatch ends the check.
    auto fail = [](const std::string& what, const std::string& wanted, const std::string& seen) {
        throw std::runtime_error("expected " + what + " " + wanted + ", the game shows " + seen);
    };
    if (a[0] == "coins" && GetCoins() != Whole(a[1])) fail("coins", a[1], std::to_string(GetCoins()));
    if (a[0] == "level" && GetLevel() != Whole(a[1])) fail("level", a[1], std::to_string(GetLevel()));
    if (a[0] == "screen" && !IsScreenShown(a[1])) fail("the screen", Quote(a[1]), "another screen");
    if (a[0] == "cell") {
        const int cell = Whole(a[1]);
        const int power = GetCellPower(cell);
        // An empty cell is compared as -1: the arguments cell 3 empty want -1, and otherwise the
        // wanted power is the fourth argument.
        const int wanted = a[2] == "empty" ? -1 : Whole(a[3]);
        if (power != wanted) {
            fail("cell " + a[1], a[2] == "empty" ? "empty" : "power " + a[3],
                 power < 0 ? "empty" : "power " + std::to_string(power));
        }
    }
}

}  // namespace App
