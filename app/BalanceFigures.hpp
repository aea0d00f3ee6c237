#pragma once
// The figures a designer balances the content by, per level over all careers of a run, and the two
// tables the simulator writes.
#include <filesystem>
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
};

// One entry per level from 1 to the highest level any career played, in level order.
std::vector<LevelFigures> SummariseLevels(const std::vector<Career>& careers);
int GetMedianFinalLevel(const std::vector<Career>& careers);

void WriteLevelsCsv(const std::filesystem::path& file, const std::vector<LevelFigures>& levels);
void WriteCareersCsv(const std::filesystem::path& file, const std::vector<Career>& careers);

}  // namespace App
