#pragma once
// The two players that run the game without a person: the bot plays level after level through the
// real input path; the script driver plays a timed input script. Both act once per frame at the very
// start of the input phase, as a finger on the screen would, so the canvas and the game see what they
// do in that same frame.
#include <cstdio>
#include <functional>
#include <string>

#include "app/Script.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Runtime.hpp"

namespace App {

struct BotReport {
    int races = 0;
    int wins = 0;
    int losses = 0;
};

// How the bot plays the start screen: the sensible bot buys while it can and merges every equal pair;
// the idle bot only presses play and the result buttons, the measure of what buying and merging bring.
enum class BotPlan { Sensible, Idle };

// One race as the bot saw it: the state of both sides when play was pressed, and how it ended.
struct RaceRecord {
    int level = 0;
    bool won = false;
    int coinsEarned = 0;
    int price = 0;           // of the next animal
    int playerStrength = 0;  // sum of 2^power over the board
    int enemyStrength = 0;   // the same over the enemy layout
    int topPower = -1;       // of the strongest animal on the board; -1 for an empty board
    int playerPieces = 0;    // eaten by each side
    int enemyPieces = 0;
};

// Runs a player's routine at the head of every frame's input phase.
class Driver : public Engine::Component {
protected:
    void Begin(Engine::Routine routine);

private:
    void ResumePlayer() { player.Resume(); }

    Engine::Routine player;
};

class BotDriver : public Driver {
public:
    // Plays `races` races, writing one line per race (and the last JSON line) to `out`.
    BotDriver(int races, std::FILE* out, BotPlan plan = BotPlan::Sensible)
        : races(races), out(out), plan(plan) {}
    bool IsDone() const { return done; }
    // Called once per race, when its result is known.
    std::function<void(const RaceRecord&)> onRace;
    const BotReport& GetReport() const { return report; }
    // Empty unless the bot gave up on a race or a screen that never came.
    const std::string& GetFailure() const { return failure; }
    // A race that did not end within this much game time stops the run as stuck.
    static constexpr float RaceTimeout = 300;
    // Presses of a result button before the bot gives up on it.
    static constexpr int StepAttempts = 10;

protected:
    void OnCreate() override;

private:
    Engine::Routine Play();
    Engine::Routine WaitForStartScreen();
    Engine::Routine BuyAndMerge();
    Engine::Routine RunRace(int number);
    void GiveUp(const std::string& reason);
    void Finish();

    int races;
    std::FILE* out;
    BotPlan plan;
    BotReport report;
    std::string failure;
    bool done = false;
};

class ScriptDriver : public Driver {
public:
    explicit ScriptDriver(Script script) : script(std::move(script)) {}
    bool IsDone() const { return done; }
    // Empty while the script runs or when it ended well; the first failure otherwise.
    const std::string& GetFailure() const { return failure; }
    // Writes a screenshot; the desktop front end sets it, headless runs ignore the command.
    std::function<void(const std::string&)> screenshot;

protected:
    void OnCreate() override;

private:
    Engine::Routine Play();
    Engine::Routine Run(const ScriptCommand& command);
    void Check(const ScriptCommand& command);

    Script script;
    std::string failure;
    bool done = false;
};

}  // namespace App
