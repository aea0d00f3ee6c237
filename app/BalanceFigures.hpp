#pragma once
// The figures a designer balances the content by, per level over all careers of a run; the goals they
// are judged against (one file, balance_goals.json, that the plotting script reads too); and the tables
// the simulator writes and reads back to join runs played in parts.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Simulation.hpp"

namespace App {

struct LevelFigures {
    int level = 0;
    int attempts = 0;
    int wins = 0;
    int reached = 0;              // careers that played the level
    int firstTryWins = 0;         // careers that won it at their first attempt
    double meanLosingStreak = 0;  // losses before the win (or before the career ended), over `reached`
    int longestLosingStreak = 0;
    double meanCoins = 0;  // earned per race
    double meanPrice = 0;  // of the next animal when play was pressed
    double meanPlayerStrength = 0;
    double meanEnemyStrength = 0;

    double GetWinRate() const { return attempts ? static_cast<double>(wins) / attempts : 0; }
    double GetFirstTryRate() const { return reached ? static_cast<double>(firstTryWins) / reached : 0; }
};

// One entry per level from 1 to the highest level any career played, in level order.
std::vector<LevelFigures> SummariseLevels(const std::vector<Career>& careers);
int GetMedianFinalLevel(const std::vector<Career>& careers);

// ---- goals ----

struct Range {
    double low = 0;
    double high = 0;
};

struct LevelBand {
    int from = 0;
    int to = 0;
    Range firstTry;      // share of the careers that won a level at their first attempt
    Range meanAttempts;  // attempts per level, over the careers that reached it
    int longestStreak = 0;
};

// In every `every` levels from `from` to `to` the hardest one, and the one after it.
struct HardLevels {
    int from = 0;
    int to = 0;
    int every = 0;
    Range firstTry;
    double nextFirstTry = 0;
};

struct IdleCeiling {
    int medianFinalLevel = 0;
    int highestFinalLevel = 0;
};

struct PriceGoal {
    int through = 0;  // levels 1 .. through
    double high = 0;  // races of income the next animal may cost
};

struct BalanceGoals {
    int judgedFrom = 0;  // careers a level needs before its figures count
    std::vector<LevelBand> bands;
    HardLevels hardLevels;
    double enemyEats = 0;  // share of races in which the enemy eats at least one piece
    Range playerShareWon;  // the player's median share of the pieces in won races
    IdleCeiling idle;
    int topPower = 0;
    Range firstTopPowerLevel;  // the median career's level when it first races with a top animal
    PriceGoal priceInRaces;
};

// Throws std::runtime_error naming the file when it cannot be read or has another shape.
BalanceGoals LoadBalanceGoals(const std::filesystem::path& file);

// One judged figure of a run. `low` and `high` are empty where the figure has no bound on that side,
// `value` where the run says nothing about it (no career got that far).
struct JudgedFigure {
    std::string name;
    std::optional<double> value;
    std::optional<double> low;
    std::optional<double> high;

    // Empty when there is nothing to judge.
    std::optional<bool> IsMet() const;
};

// The run's figures against the goals; the idle ceiling applies to runs of the idle bot, the rest to
// those of the sensible bot.
std::vector<JudgedFigure> JudgeRun(const std::vector<Career>& careers,
                                   const std::vector<LevelFigures>& levels, const BalanceGoals& goals,
                                   BotPlan bot);

// ---- tables ----

void WriteLevelsCsv(const std::filesystem::path& file, const std::vector<LevelFigures>& levels);
void WriteCareersCsv(const std::filesystem::path& file, const std::vector<Career>& careers);
// One row per race: its career, its place in the career and its attempt at that level.
void WriteRacesCsv(const std::filesystem::path& file, const std::vector<Career>& careers);
void WriteGoalsCsv(const std::filesystem::path& file, const std::vector<JudgedFigure>& figures);

// The careers of a run from its careers.csv and races.csv, in the order of careers.csv. Throws
// std::runtime_error naming the file and line of anything it cannot read.
std::vector<Career> ReadCareers(const std::filesystem::path& folder);

}  // namespace App
