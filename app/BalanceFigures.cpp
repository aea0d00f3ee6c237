#include "app/BalanceFigures.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <stdexcept>

namespace App {
namespace {

std::ofstream OpenTable(const std::filesystem::path& file) {
    std::ofstream out(file);
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    out.setf(std::ios::fixed);
    out.precision(3);
    return out;
}

void Close(std::ofstream& out, const std::filesystem::path& file) {
    out.close();
    if (!out) throw std::runtime_error(file.string() + ": writing failed");
}

}  // namespace

std::vector<LevelFigures> SummariseLevels(const std::vector<Career>& careers) {
    int highest = 0;
    for (const Career& career : careers) {
        for (const RaceRecord& race : career.races) highest = std::max(highest, race.level);
    }
    std::vector<LevelFigures> levels(static_cast<std::size_t>(highest));
    for (int level = 1; level <= highest; ++level) levels[static_cast<std::size_t>(level - 1)].level = level;
    for (const Career& career : careers) {
        // A level is left only by winning it, so all losses on one level form one streak.
        std::map<int, int> losses;
        for (const RaceRecord& race : career.races) {
            LevelFigures& figures = levels[static_cast<std::size_t>(race.level - 1)];
            if (!losses.contains(race.level)) {
                ++figures.reached;
                if (race.won) ++figures.firstTryWins;
            }
            losses[race.level] += race.won ? 0 : 1;
            ++figures.attempts;
            figures.wins += race.won ? 1 : 0;
            figures.meanCoins += race.coinsEarned;
            figures.meanPrice += race.price;
            figures.meanPlayerStrength += race.playerStrength;
            figures.meanEnemyStrength += race.enemyStrength;
        }
        for (const auto& [level, count] : losses) {
            LevelFigures& figures = levels[static_cast<std::size_t>(level - 1)];
            figures.meanLosingStreak += count;
            figures.longestLosingStreak = std::max(figures.longestLosingStreak, count);
        }
    }
    for (LevelFigures& figures : levels) {
        if (figures.reached) figures.meanLosingStreak /= figures.reached;
        if (!figures.attempts) continue;
        figures.meanCoins /= figures.attempts;
        figures.meanPrice /= figures.attempts;
        figures.meanPlayerStrength /= figures.attempts;
        figures.meanEnemyStrength /= figures.attempts;
    }
    return levels;
}

int GetMedianFinalLevel(const std::vector<Career>& careers) {
    if (careers.empty()) return 0;
    std::vector<int> finals;
    for (const Career& career : careers) finals.push_back(career.GetFinalLevel());
    std::sort(finals.begin(), finals.end());
    // The lower middle for an even count: the level that at least half the careers reached.
    return finals[(finals.size() - 1) / 2];
}

void WriteLevelsCsv(const std::filesystem::path& file, const std::vector<LevelFigures>& levels) {
    std::ofstream out = OpenTable(file);
    out << "level,attempts,wins,win_rate,careers_reached,first_try_wins,mean_losing_streak,"
           "longest_losing_streak,mean_coins_per_race,mean_next_price,mean_player_strength,mean_enemy_"
           "strength\n";
    for (const LevelFigures& f : levels) {
        out << f.level << ',' << f.attempts << ',' << f.wins << ',' << f.GetWinRate() << ',' << f.reached
            << ',' << f.firstTryWins << ',' << f.meanLosingStreak << ',' << f.longestLosingStreak << ','
            << f.meanCoins << ',' << f.meanPrice << ',' << f.meanPlayerStrength << ',' << f.meanEnemyStrength
            << '\n';
    }
    Close(out, file);
}

void WriteCareersCsv(const std::filesystem::path& file, const std::vector<Career>& careers) {
    std::ofstream out = OpenTable(file);
    out << "career,seed,races,wins,final_level,longest_losing_streak,coins,board,failure\n";
    for (std::size_t k = 0; k < careers.size(); ++k) {
        const Career& career = careers[k];
        const auto wins = std::count_if(career.races.begin(), career.races.end(),
                                        [](const RaceRecord& race) { return race.won; });
        std::string failure = career.failure;
        std::replace(failure.begin(), failure.end(), '"', '\'');
        out << k + 1 << ',' << career.seed << ',' << career.races.size() << ',' << wins << ','
            << career.GetFinalLevel() << ',' << career.GetLongestLosingStreak() << ',' << career.coins << ','
            << career.board << ",\"" << failure << "\"\n";
    }
    Close(out, file);
}

}  // namespace App
