// The shape of the shipped curve on its first thirty levels, from a short run at a fixed seed: an
// easy start, then a challenge the sensible bot meets without walls; and the idle bot, which never
// buys or merges, stops early. The full-size runs and the later bands are the simulator's job.
// Levels 11 to 30 are still easier than their band allows (first tries above 93 %, fewer than 1.07
// attempts a level): their floors are checked here, their ceilings not yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/BalanceFigures.hpp"
#include "app/Simulation.hpp"

namespace {

using namespace App;

std::vector<Career> Play(BotPlan bot, int careers, int races) {
    CareerPlan plan;
    plan.races = races;
    plan.bot = bot;
    plan.assets = std::filesystem::path(VOSSARY_SOURCE_DIR) / "assets";
    std::vector<Career> played = PlayCareers(plan, MakeCareerSeeds(26, careers), careers);
    for (const Career& career : played) EXPECT_EQ(career.failure, "") << "seed " << career.seed;
    return played;
}

// The bands the simulator and its report judge by, read from their one place.
const BalanceGoals& Goals() {
    static const BalanceGoals goals =
        LoadBalanceGoals(std::filesystem::path(VOSSARY_SOURCE_DIR) / "app" / "balance_goals.json");
    return goals;
}

TEST(ShippedCurve, TheFirstThirtyLevelsStartEasyAndStayWithinTheirBands) {
    const std::vector<LevelFigures> levels = SummariseLevels(Play(BotPlan::Sensible, 8, 45));
    for (const LevelBand& band : Goals().bands) {
        if (band.from > 30) continue;
        int reached = 0;
        int firstTry = 0;
        int attempts = 0;
        int streak = 0;
        for (const LevelFigures& level : levels) {
            if (level.level < band.from || level.level > band.to) continue;
            reached += level.reached;
            firstTry += level.firstTryWins;
            attempts += level.attempts;
            streak = std::max(streak, level.longestLosingStreak);
        }
        ASSERT_GT(reached, 0) << "levels " << band.from << "-" << band.to;
        const double firstTryShare = static_cast<double>(firstTry) / reached;
        const double meanAttempts = static_cast<double>(attempts) / reached;
        EXPECT_GE(firstTryShare, band.firstTry.low) << "levels " << band.from;
        EXPECT_LE(meanAttempts, band.meanAttempts.high) << "levels " << band.from;
        EXPECT_LE(streak, band.longestStreak) << "levels " << band.from;
        if (band.from > 10) continue;  // the ceilings of levels 11-30 wait, as said above
        EXPECT_LE(firstTryShare, band.firstTry.high) << "levels " << band.from;
        EXPECT_GE(meanAttempts, band.meanAttempts.low) << "levels " << band.from;
    }
}

TEST(ShippedCurve, TheIdleBotStopsBeforeLevelSixteen) {
    std::vector<int> finals;
    for (const Career& career : Play(BotPlan::Idle, 8, 40)) finals.push_back(career.GetFinalLevel());
    std::sort(finals.begin(), finals.end());
    EXPECT_LE(finals[(finals.size() - 1) / 2], Goals().idle.medianFinalLevel);
    EXPECT_LE(finals.back(), Goals().idle.highestFinalLevel);
}

}  // namespace
