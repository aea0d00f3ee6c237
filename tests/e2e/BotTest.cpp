// The bot plays twenty levels through the real input path; with one seed, two runs in fresh data
// folders write the same report to the byte.
#include <cstdio>
#include <string>

#include "app/Drivers.hpp"
#include "tests/e2e/GameFixture.hpp"

namespace {

using namespace E2e;

constexpr int Levels = 20;
// Far more than twenty levels need: a run that takes longer is stuck.
constexpr float RunTimeout = Levels * 120.0f;

class BotTest : public GameFixture {
protected:
    struct Run {
        std::string report;
        App::BotReport counts;
        double gameSeconds = 0;
    };

    Run PlayBot(std::uint64_t seed) {
        const DataFolder folder;
        Open(folder.GetPath(), seed);
        std::FILE* out = std::tmpfile();
        Engine::GameObject& drivers = Engine::GameObject::Create("Drivers");
        drivers.DontDestroyOnLoad();
        auto& bot = drivers.AddComponent<App::BotDriver>(Levels, out);
        WaitUntil([&bot] { return bot.IsDone(); }, RunTimeout);
        Run run{ReadAll(out), bot.GetReport(), Now()};
        std::fclose(out);
        Close();
        return run;
    }

    static std::string ReadAll(std::FILE* file) {
        std::string text;
        std::rewind(file);
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, read);
        return text;
    }
};

TEST_F(BotTest, TwentyLevelsWithOneSeedPlayTheSameToTheByte) {
    const Run first = PlayBot(7);
    ASSERT_EQ(first.counts.races, Levels) << first.report;
    EXPECT_GT(first.counts.wins, 0) << first.report;
    EXPECT_NE(first.report.find("\"races\":20"), std::string::npos) << first.report;
    const Run second = PlayBot(7);
    EXPECT_EQ(second.report, first.report);
    EXPECT_DOUBLE_EQ(second.gameSeconds, first.gameSeconds);
    RecordProperty("GameSecondsPerLevel", std::to_string(first.gameSeconds / Levels));
    EXPECT_TRUE(Engine::ErrorLog::Entries().empty()) << Engine::ErrorLog::Entries().front().message;
}

}  // namespace
