// The shipped game on a data folder that is in use, damaged or failing: it refuses a second copy,
// starts and plays on whatever values it finds, and keeps playing, and saying so, while the disk
// does not take its writes.
#include <climits>
#include <string>
#include <variant>
#include <vector>

#include "app/DataFolderLock.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "tests/e2e/GameFixture.hpp"
#include "tests/support/TestVfs.hpp"

namespace {

using namespace E2e;
using Vossary::PrefsKeys;

// Game seconds a race may take here: a starting board on one of the last layouts eats their hundreds
// of pieces a bite every few seconds.
constexpr float StartingBoardOnALateLevel = 400;

// One stored value as an earlier session, a hand edit or a damaged disk left it.
struct StoredValue {
    std::string_view key;
    std::variant<int, std::string> value;
};

void StoreValues(const DataFolder& folder, const std::vector<StoredValue>& values) {
    Engine::SqlitePreferences store(folder.GetPath());
    for (const StoredValue& value : values) {
        if (const int* number = std::get_if<int>(&value.value)) {
            store.SetInt(value.key, *number);
        } else {
            store.SetString(value.key, std::get<std::string>(value.value));
        }
    }
}

// A board text of `count` records, all on the cells 0 .. cells - 1 in turn.
std::string ManyRecords(const char* wrapper, int count, int cells) {
    std::string text = std::string(wrapper) + "[";
    for (int index = 0; index < count; ++index) {
        if (index > 0) text += ',';
        text += "{\"i\":" + std::to_string(index % cells) + ",\"p\":0}";
    }
    return text + "]}";
}

std::string NoticeShown(Engine::Runtime& runtime) {
    const Engine::GameObject* label = runtime.FindObject("StoreNotice/Panel/Label");
    if (!label || !label->IsActiveInHierarchy()) return "";
    const std::string& text = label->GetComponent<UI::Text>()->GetText();
    return text.starts_with("Progress is not saved") ? text : "";
}

class StoreFaultsTest : public GameFixture {};

TEST_F(StoreFaultsTest, ASecondCopyOnTheSameDataFolderRefusesToStart) {
    const DataFolder folder;
    Open(folder.GetPath());
    App::HostOptions second;
    second.assets = ShippedAssets;
    second.dataDir = folder.GetPath();
    try {
        App::GameHost other(second);
        FAIL() << "the second copy started";
    } catch (const App::DataFolderUnavailable& refused) {
        EXPECT_NE(std::string(refused.what()).find(folder.GetPath().string()), std::string::npos)
            << refused.what();
    }
    ASSERT_TRUE(WaitForStartScreen()) << "the first copy plays on";
    Close();
    Open(folder.GetPath());
    EXPECT_TRUE(WaitForStartScreen()) << "the folder is free again once the first copy is gone";
}

TEST_F(StoreFaultsTest, DamagedOrExtremeValuesStartTheGameAndARacePlaysToItsEnd) {
    struct Case {
        const char* what;
        std::vector<StoredValue> values;
        // The key the one error line names; empty when the values are no damage.
        std::string_view reported;
        int lowestCoins = 0;
    };
    const Case cases[] = {
        {"a power beyond the animal list",
         {{PrefsKeys::PlayerAnimals, R"({"list":[{"i":0,"p":6},{"i":1,"p":0}]})"}},
         PrefsKeys::PlayerAnimals},
        {"the top level", {{PrefsKeys::Level, INT_MAX}, {PrefsKeys::LevelIncrease, 1}}, {}},
        {"the top balance", {{PrefsKeys::Coins, INT_MAX}}, {}},
        {"the top purchase count",
         {{PrefsKeys::PurchasedAnimalsCount, INT_MAX}, {PrefsKeys::Coins, INT_MAX}},
         {}},
        {"the lowest balance and count",
         {{PrefsKeys::Coins, INT_MIN}, {PrefsKeys::PurchasedAnimalsCount, INT_MIN}},
         {},
         INT_MIN},
        {"an enemy layout of 100000 records",
         {{PrefsKeys::EnemyAnimals, ManyRecords(R"({"level":1,"cellsData":)", 100000, 12)}},
         PrefsKeys::EnemyAnimals},
        {"a board of 100000 records",
         {{PrefsKeys::PlayerAnimals, ManyRecords(R"({"list":)", 100000, 12)}},
         PrefsKeys::PlayerAnimals},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const DataFolder folder;
        StoreValues(folder, test.values);
        Engine::ErrorLog::Clear();
        Open(folder.GetPath());
        ASSERT_TRUE(WaitForStartScreen());
        Press(App::ScenePaths::BuyButton);
        ASSERT_TRUE(PlayRace(StartingBoardOnALateLevel)) << "the race did not end";
        EXPECT_GE(App::GetCoins(), test.lowestCoins) << "the balance wrapped around";
        EXPECT_GE(App::GetLevel(), 1);
        const auto& entries = Engine::ErrorLog::Entries();
        if (test.reported.empty()) {
            EXPECT_TRUE(entries.empty()) << entries.front().message;
        } else {
            // The key is read again at every reset; each read says it once, not once per record.
            ASSERT_FALSE(entries.empty());
            EXPECT_LE(entries.size(), 3u) << entries.back().message;
            for (const Engine::LogEntry& entry : entries) {
                EXPECT_NE(entry.message.find("\"" + std::string(test.reported) + "\""), std::string::npos)
                    << entry.message;
            }
        }
        Close();
    }
}

TEST_F(StoreFaultsTest, TheTopLevelAndBalanceStayAtTheTop) {
    const DataFolder folder;
    StoreValues(folder, {{PrefsKeys::Level, INT_MAX - 1}, {PrefsKeys::Coins, INT_MAX}});
    Open(folder.GetPath());
    ASSERT_TRUE(WaitForStartScreen());
    EXPECT_EQ(App::GetLevel(), INT_MAX);
    for (int race = 0; race < 2; ++race) {
        ASSERT_TRUE(PlayRace(StartingBoardOnALateLevel));
        PressResultButton();
        ASSERT_TRUE(WaitForStartScreen());
        EXPECT_EQ(App::GetLevel(), INT_MAX);
        EXPECT_EQ(App::GetCoins(), INT_MAX);
    }
}

TEST_F(StoreFaultsTest, AFailingDiskIsShownOncePlayGoesOnAndTheNextStepSavesEverything) {
    const DataFolder folder;
    StoreValues(folder, {{PrefsKeys::Coins, 1000}});
    Testing::TestVfs vfs;
    Open(folder.GetPath());
    ASSERT_TRUE(WaitForStartScreen());
    Frame();
    EXPECT_EQ(NoticeShown(GetRuntime()), "");

    vfs.SetFailWrites(true);
    Press(App::ScenePaths::BuyButton);
    Press(App::ScenePaths::BuyButton);
    const int coins = App::GetCoins();
    EXPECT_LT(coins, 1000) << "the purchases are paid from memory";
    EXPECT_FALSE(App::IsCellFree(2));
    Frame();
    EXPECT_NE(NoticeShown(GetRuntime()), "") << "the player is told";
    ASSERT_EQ(Engine::ErrorLog::Entries().size(), 1u) << "said once for both purchases";

    vfs.SetFailWrites(false);
    DragCell(2, 1);
    Frame();
    EXPECT_EQ(NoticeShown(GetRuntime()), "");
    const std::string board = App::GetBoardJson();
    Close();

    Open(folder.GetPath());
    ASSERT_TRUE(WaitForStartScreen());
    EXPECT_EQ(App::GetCoins(), coins) << "the step after the failure saved what was kept in memory";
    EXPECT_EQ(App::GetBoardJson(), board);
}

}  // namespace
