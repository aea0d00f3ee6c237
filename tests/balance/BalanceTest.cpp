// A small simulation on the shipped assets: the sensible bot meets no wall on levels 1 to 30 and the
// idle bot, which never buys or merges, loses from level 10 on. The full-size runs are the
// simulator's job (vossary simulate); this one fails when a content change brings a wall back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/BalanceFigures.hpp"
#include "app/SimulateCommand.hpp"
#include "app/Simulation.hpp"

namespace {

using namespace App;

const std::filesystem::path SourceDir = VOSSARY_SOURCE_DIR;

// The number of careers is also passed as the number played at once. A career that failed carries
// a text in `failure`; it is reported with its seed, but EXPECT does not stop the test, so the
// careers come back either way.
std::vector<Career> Play(BotPlan bot, int careers, int races, std::uint64_t seed) {
    CareerPlan plan;
    plan.races = races;
    plan.bot = bot;
    plan.assets = SourceDir / "assets";
    std::vector<Career> played = PlayCareers(plan, MakeCareerSeeds(seed, careers), careers);
    for (const Career& career : played) EXPECT_EQ(career.failure, "") << "seed " << career.seed;
    return played;
}

// Pools attempts and wins over the levels from `first` on, so a level tried often weighs more than
// one tried once: 1 win of 1 and 0 wins of 9 give 0.1, not the 0.5 a mean of rates would give. No
// attempts at all give 0 instead of a division by zero.
double WinRateFrom(const std::vector<LevelFigures>& levels, int first) {
    int attempts = 0;
    int wins = 0;
    for (const LevelFigures& level : levels) {
        if (level.level < first) continue;
        attempts += level.attempts;
        wins += level.wins;
    }
    return attempts ? static_cast<double>(wins) / attempts : 0;
}

// Judges the same six careers twice: each by itself for its streak and the level it ends on, then
// all together level by level.
TEST(ShippedBalance, TheSensibleBotMeetsNoWallOnTheFirstThirtyLevels) {
    constexpr int Careers = 6;
    const std::vector<Career> careers = Play(BotPlan::Sensible, Careers, 60, 20);
    for (const Career& career : careers) {
        EXPECT_LE(career.GetLongestLosingStreak(), 8) << "seed " << career.seed;
        EXPECT_GT(career.GetFinalLevel(), 30) << "seed " << career.seed;
    }
    const std::vector<LevelFigures> levels = SummariseLevels(careers);
    for (const LevelFigures& level : levels) {
        // A level that fewer than half of the careers reached has too few attempts to judge. With
        // 6 careers, 2 that reached it give 4 < 6 and the level is skipped; 3 give 6 and it
        // counts.
        if (level.level > 30 || level.reached * 2 < Careers) continue;
        EXPECT_GE(level.GetWinRate(), 0.4)
            << "level " << level.level << ": " << level.wins << " of " << level.attempts;
        // On the first three levels every career that got there must win at once, so the two
        // counts have to be equal.
        if (level.level <= 3) {
            EXPECT_EQ(level.firstTryWins, level.reached) << "level " << level.level;
        }
    }
}

TEST(ShippedBalance, TheIdleBotLosesFromLevelTen) {
    const std::vector<Career> careers = Play(BotPlan::Idle, 4, 60, 20);
    EXPECT_LE(WinRateFrom(SummariseLevels(careers), 10), 0.25);
    for (const Career& career : careers) EXPECT_LT(career.GetFinalLevel(), 30) << "seed " << career.seed;
}

// Plays the same seeds with three at once and then one at a time. State shared between careers, or
// results stored in order of finishing, would show as a difference.
TEST(Simulation, CareersInParallelPlayAsTheyDoOneByOne) {
    CareerPlan plan;
    plan.races = 6;
    plan.assets = SourceDir / "assets";
    const std::vector<std::uint64_t> seeds = MakeCareerSeeds(5, 3);
    const std::vector<Career> together = PlayCareers(plan, seeds, 3);
    const std::vector<Career> alone = PlayCareers(plan, seeds, 1);
    ASSERT_EQ(together.size(), alone.size());
    for (std::size_t k = 0; k < alone.size(); ++k) {
        EXPECT_EQ(together[k].seed, seeds[k]);
        // Asserted and not just expected, because the loop below indexes both race lists by the
        // same number.
        ASSERT_EQ(together[k].races.size(), 6u) << together[k].failure;
        EXPECT_EQ(together[k].board, alone[k].board);
        EXPECT_EQ(together[k].coins, alone[k].coins);
        for (std::size_t r = 0; r < alone[k].races.size(); ++r) {
            const RaceRecord& a = together[k].races[r];
            const RaceRecord& b = alone[k].races[r];
            EXPECT_EQ(a.level, b.level);
            EXPECT_EQ(a.won, b.won);
            EXPECT_EQ(a.coinsEarned, b.coinsEarned);
            EXPECT_EQ(a.playerStrength, b.playerStrength);
            EXPECT_EQ(a.enemyStrength, b.enemyStrength);
        }
    }
}

TEST(Simulation, BrokenSettingsFailEveryCareerWithTheFileNamed) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "vossary-balance-bad-settings.json";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // PlayCareers reads it.
    std::ofstream(file) << R"({"settings": "LogSettings", "values": {}})";
    CareerPlan plan;
    plan.races = 2;
    plan.assets = SourceDir / "assets";
    plan.settings = file;
    const std::vector<Career> careers = PlayCareers(plan, MakeCareerSeeds(1, 2), 2);
    std::filesystem::remove(file);
    for (const Career& career : careers) {
        EXPECT_TRUE(career.races.empty());
        EXPECT_NE(career.failure.find(file.string()), std::string::npos) << career.failure;
    }
}

// Two careers, the second stuck on level 2; losses on one level are one streak.
std::vector<Career> TwoCareers() {
    // In each record the level and the result come first, the third number is the coins earned and
    // the last the enemy's strength; the means in the test below are worked out from these.
    Career first;
    first.races = {
        {1, true, 10, 30, 1, 1}, {2, false, 5, 40, 2, 3}, {2, false, 5, 40, 2, 3}, {2, true, 20, 40, 3, 3}};
    Career second;
    second.races = {{1, false, 0, 30, 1, 2}, {1, true, 10, 30, 1, 2}, {2, false, 5, 40, 2, 4}};
    return {first, second};
}

// Level 1 has one attempt from the first career and two from the second: 3 attempts, 2 wins, 1
// first-try win, and losing streaks of 0 and 1 that average 0.5. On level 2 the streaks are 2 and
// 1, so the longest is 2 and the mean 1.5, though the second career never won there.
TEST(BalanceFigures, LevelsCountAttemptsStreaksAndFirstTries) {
    const std::vector<LevelFigures> levels = SummariseLevels(TwoCareers());
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].attempts, 3);
    EXPECT_EQ(levels[0].wins, 2);
    EXPECT_EQ(levels[0].reached, 2);
    EXPECT_EQ(levels[0].firstTryWins, 1);
    EXPECT_DOUBLE_EQ(levels[0].meanLosingStreak, 0.5);
    EXPECT_EQ(levels[1].reached, 2);
    EXPECT_EQ(levels[1].firstTryWins, 0);
    EXPECT_EQ(levels[1].longestLosingStreak, 2);
    EXPECT_DOUBLE_EQ(levels[1].meanLosingStreak, 1.5);
    // Level 2 was raced four times: coins 5 + 5 + 20 + 5 = 35, and enemy strengths 3 + 3 + 3 + 4 =
    // 13.
    EXPECT_DOUBLE_EQ(levels[1].meanCoins, 35.0 / 4);
    EXPECT_DOUBLE_EQ(levels[1].meanEnemyStrength, 13.0 / 4);
    // The final level is the one a career stands on after its last race: a win on level 2 leads to
    // 3, a loss there stays on 2.
    EXPECT_EQ(TwoCareers()[0].GetFinalLevel(), 3);
    EXPECT_EQ(TwoCareers()[1].GetFinalLevel(), 2);
    EXPECT_EQ(TwoCareers()[0].GetLongestLosingStreak(), 2);
    // With an even number of careers the median is the lower of the middle two, here 2 of 2 and 3.
    EXPECT_EQ(GetMedianFinalLevel(TwoCareers()), 2);
}

// Runs the real drawing script on tables written from the two careers, so a change of the tables'
// columns that the script can't follow fails here.
TEST(BalanceReport, TheTablesAreDrawnIntoAPictureAndAPage) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vossary-balance-report";
    std::filesystem::create_directories(folder);
    WriteLevelsCsv(folder / "levels.csv", SummariseLevels(TwoCareers()));
    WriteCareersCsv(folder / "careers.csv", TwoCareers());
    WriteGoalsCsv(folder / "goals.csv",
                  JudgeRun(TwoCareers(), SummariseLevels(TwoCareers()),
                           LoadBalanceGoals(SourceDir / "app" / "balance_goals.json"), BotPlan::Sensible));
    ASSERT_TRUE(DrawReport(SourceDir / "app" / "balance_report.py", folder, "two careers"));
    std::ifstream png(folder / "report.png", std::ios::binary);
    std::string magic(8, '\0');
    png.read(magic.data(), 8);
    // The eight bytes every PNG file begins with; comparing them tells a real picture from an
    // empty or wrong file.
    EXPECT_EQ(magic, "\x89PNG\r\n\x1a\n");
    std::ifstream page(folder / "report.html");
    const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    // The page carries the picture inside itself as base64.
    EXPECT_NE(html.find("data:image/png;base64,"), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
