/*
 * Raises race events through the game manager and checks what the analytics bridge passes to the
 * Sdk, both as logged events and as lines in files. The Sdk is used through static calls, so its
 * state is shared between tests and the fixture resets it before and after each one. Tests that
 * raise game events make the bridge first, so that it is there to hear them. The start of the Sdk
 * is seen only after a frame has run, and the rotation test calls the Sdk directly without a
 * bridge.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/analytics/HaldenAnalyticsManager.hpp"
#include "framework/core/Events.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/analytics/Analytics.hpp"
#include "tests/feedback/FeedbackFixture.hpp"

using Analytics::Sdk;
using Analytics::TrackingAuthorization;
using Engine::GameObject;
using Pellum::Analytics::HaldenAnalyticsManager;
using Vossary::GameManager;

namespace {

class AnalyticsTest : public Testing::FeedbackFixture {
public:
    AnalyticsTest() {
        Sdk::Reset();
        GameObject::Create("GameManager").AddComponent<GameManager>();
    }
    // Settings such as the log folder, the log limit and the tracking answer are made through
    // static calls and do not end with the fixture object.
    ~AnalyticsTest() override { Sdk::Reset(); }

    static HaldenAnalyticsManager& MakeBridge() {
        return GameObject::Create("Analytics").AddComponent<HaldenAnalyticsManager>();
    }

    // "status progression1 progression2" of every logged event.
    static std::vector<std::string> GetLogged() {
        std::vector<std::string> logged;
        for (const std::string& line : Sdk::GetEvents()) {
            // A line that is not valid JSON makes the parser throw, which fails the test.
            const auto event = nlohmann::json::parse(line);
            logged.push_back(event["status"].get<std::string>() + " " +
                             event["progression1"].get<std::string>() + " " +
                             event["progression2"].get<std::string>());
        }
        return logged;
    }
};

TEST_F(AnalyticsTest, AWonRaceReportsItsStartAndItsCompletionOfTheSameLevel) {
    MakeBridge();
    // The stored level counts from zero while the reported name counts from one, so 6 is reported
    // as level_7. Both expected events carry that name, so a completion filed under the following
    // level would fail.
    store.SetInt(Vossary::PrefsKeys::Level, 6);
    Pellum::Events::RequestGameStart.Call();
    GameManager::SuccessGame();
    EXPECT_EQ(GetLogged(), (std::vector<std::string>{"start default level_7", "complete default level_7"}));
}

TEST_F(AnalyticsTest, ALostRaceReportsItsStartAndItsFailure) {
    MakeBridge();
    Pellum::Events::RequestGameStart.Call();
    GameManager::LoseGame();
    GameManager::SuccessGame();  // a second result does not count
    EXPECT_EQ(GetLogged(), (std::vector<std::string>{"start default level_1", "fail default level_1"}));
}

TEST_F(AnalyticsTest, TheSdkStartsAtTheFirstFrameWithoutAskingOnAPlatformThatDoesNotAsk) {
    MakeBridge();
    // Creating the bridge alone must not start the Sdk; the frame below does.
    EXPECT_FALSE(Sdk::IsInitialized());
    Frame();
    EXPECT_TRUE(Sdk::IsInitialized());
}

TEST_F(AnalyticsTest, OnAPlatformThatAsksTheSdkStartsOnWhateverAnswerArrives) {
    for (TrackingAuthorization answer :
         {TrackingAuthorization::NotDetermined, TrackingAuthorization::Restricted,
          TrackingAuthorization::Denied, TrackingAuthorization::Authorized}) {
        // The Sdk has to be back in its unstarted state, or the check below would pass on the
        // strength of the previous answer. The two settings come after it because they belong to
        // the fresh state.
        Sdk::Reset();
        Sdk::SetTrackingAuthorizationPlatform(true);
        Sdk::SetTrackingAnswer(answer);
        HaldenAnalyticsManager& bridge = MakeBridge();
        Frame();
        EXPECT_TRUE(Sdk::IsInitialized()) << static_cast<int>(answer);
        // Without this, the bridges of earlier rounds would still be in the scene and take part in
        // the next round's frame.
        Engine::DestroyImmediate(bridge.GetGameObject());
    }
}

TEST_F(AnalyticsTest, EventsAreAppendedToTheLogFileOneTimestampedLineEach) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vossary-analytics-test";
    // Lines are appended, so a folder left by an interrupted run would add its old events to the
    // two expected here.
    std::filesystem::remove_all(folder);
    Sdk::SetLogFolder(folder);
    MakeBridge();
    Pellum::Events::RequestGameStart.Call();
    GameManager::LoseGame();
    std::ifstream log(Sdk::GetLogFile());
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(log, line);) lines.push_back(nlohmann::json::parse(line));
    // A fatal check, since the lines below index the first two entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["status"], "start");
    EXPECT_EQ(lines[1]["status"], "fail");
    EXPECT_TRUE(lines[1]["time"].is_number_integer());
    std::filesystem::remove_all(folder);
}

TEST_F(AnalyticsTest, AFullLogBecomesTheOneOlderFileAndAFreshOneBegins) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "vossary-analytics-rotation";
    std::filesystem::remove_all(folder);
    Sdk::SetLogFolder(folder);
    auto lineCount = [](const std::filesystem::path& file) {
        std::ifstream in(file);
        int count = 0;
        for (std::string line; std::getline(in, line);) ++count;
        return count;
    };
    Sdk::AddProgressionEvent(Analytics::ProgressionStatus::Start, "default", "level_1");
    // One event serves as the measure for all ten: they carry the same arguments, so their lines
    // are equally long as long as the timestamp keeps its number of digits.
    const std::uintmax_t lineSize = std::filesystem::file_size(Sdk::GetLogFile());
    Sdk::SetLogLimit(lineSize * 3);  // three events fill a log
    // Counting starts at 2 because the measured event is already in the log. Events 1 to 3 fill
    // it, 4 and 7 each begin a fresh one, and 10 does so again, leaving 7 to 9 in the older file.
    // The limit is checked after each event, so the log may not outgrow it even briefly between
    // calls.
    for (int event = 2; event <= 10; ++event) {
        Sdk::AddProgressionEvent(Analytics::ProgressionStatus::Start, "default", "level_1");
        EXPECT_LE(std::filesystem::file_size(Sdk::GetLogFile()), lineSize * 3) << event;
    }
    // Ten events: three in each rotated log, the last one alone in the fresh log, the oldest gone.
    EXPECT_EQ(lineCount(Sdk::GetLogFile()), 1);
    EXPECT_EQ(lineCount(Sdk::GetOlderLogFile()), 3);
    // Counting the folder's entries shows that a rotation replaces the older file and does not add
    // another one.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2);
    std::filesystem::remove_all(folder);
}

}  // namespace
