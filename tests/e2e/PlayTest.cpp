// A level attempt through the real input path: coins added and animals bought with the start
// screen's buttons, merged and moved by dragging on the board, a race played to its result, and
// the result screen's button leading to the next level after a win or to the same enemies after a
// loss.
#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "game/race/Animal.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/ui/Text.hpp"
#include "tests/e2e/GameFixture.hpp"

namespace {

using namespace E2e;
using Vossary::PrefsKeys;

constexpr const char* AddCoinsButton = "Canvas/Start/AddCoinsButton";

// Enemy layouts of level 1 stored before the game starts, so that the race has a known outcome.
constexpr const char* NoEnemies = R"({"level":1,"cellsData":[]})";
constexpr const char* StrongEnemies =
    R"({"level":1,"cellsData":[{"i":0,"p":5},{"i":1,"p":5},{"i":2,"p":5},{"i":3,"p":5},{"i":5,"p":5},{"i":6,"p":5}]})";

std::string Stored(std::string_view key) {
    return Engine::Preferences::Current().GetString(key, "");
}

// The enemy side standing on the field: power and ground position (cm) of every animal at positive z.
std::vector<std::tuple<int, long, long>> GetEnemySide() {
    std::vector<Vossary::Animal*> animals;
    Engine::Runtime::Current().FindObjectsOfType(animals);
    std::vector<std::tuple<int, long, long>> side;
    for (Vossary::Animal* animal : animals) {
        const Engine::Vec3 at = animal->GetTransform().GetPosition();
        if (at.z > 0)
            side.emplace_back(animal->GetPowerIndex(), std::lround(at.x * 100), std::lround(at.z * 100));
    }
    std::sort(side.begin(), side.end());
    return side;
}

class PlayTest : public GameFixture {
protected:
    // The price the start screen shows for the next animal.
    int GetPrice() {
        return std::stoi(GetRuntime().FindObject(PriceLabel)->GetComponent<UI::Text>()->GetText());
    }
    void OpenOn(const DataFolder& folder) {
        Open(folder.GetPath());
        ASSERT_TRUE(WaitForStartScreen());
    }
};

TEST_F(PlayTest, CoinsBuyAnimalsThatMergeAndMoveByDragging) {
    Open();
    ASSERT_TRUE(WaitForStartScreen());
    Press(AddCoinsButton);
    EXPECT_EQ(App::GetCoins(), 100);
    ASSERT_TRUE(App::CanBuy());

    const int firstPrice = GetPrice();
    Press(App::ScenePaths::BuyButton);
    EXPECT_EQ(App::GetCoins(), 100 - firstPrice);
    EXPECT_EQ(App::GetCellPower(1), 0);  // the first free cell in board order
    const int secondPrice = GetPrice();
    EXPECT_GT(secondPrice, firstPrice);  // every purchase raises the price
    Press(App::ScenePaths::BuyButton);
    EXPECT_EQ(App::GetCoins(), 100 - firstPrice - secondPrice);
    EXPECT_EQ(App::GetCellPower(2), 0);
    // One coin short of the next animal, whatever the price curve.
    const int left = GetPrice() - 1;
    Engine::Preferences::Current().SetInt(PrefsKeys::Coins, left);
    EXPECT_FALSE(App::CanBuy());
    Press(App::ScenePaths::BuyButton);  // refused: nothing changes
    EXPECT_EQ(App::GetCoins(), left);
    EXPECT_TRUE(App::IsCellFree(3));

    // While an animal is carried, the cell under the finger that would take it shows its frame.
    const Engine::Vec2 from = App::GetCellScreenPoint(2);
    const Engine::Vec2 over = App::GetCellScreenPoint(5);
    Engine::Input::SetPointer(from, true);
    Advance(0.1f);
    Engine::Input::SetPointer((from + over) * 0.5f, true);
    Advance(0.1f);
    Engine::Input::SetPointer(over, true);
    Advance(0.2f);
    EXPECT_TRUE(GetRuntime().FindObject("Board/Cell5/SelectFrame")->IsActiveSelf());
    EXPECT_FALSE(GetRuntime().FindObject("Board/Cell2/SelectFrame")->IsActiveSelf());
    Engine::Input::SetPointer(App::GetCellScreenPoint(2), true);
    Advance(0.2f);
    Engine::Input::SetPointer(App::GetCellScreenPoint(2), false);
    Advance(0.5f);
    EXPECT_FALSE(GetRuntime().FindObject("Board/Cell5/SelectFrame")->IsActiveSelf());
    EXPECT_EQ(App::GetCellPower(2), 0);

    DragCell(2, 1);  // equal powers merge into the next power on the target cell
    EXPECT_EQ(App::GetCellPower(1), 1);
    EXPECT_TRUE(App::IsCellFree(2));
    DragCell(0, 7);  // onto a free cell: the animal moves
    EXPECT_TRUE(App::IsCellFree(0));
    EXPECT_EQ(App::GetCellPower(7), 0);
    DragCell(7, 1);  // onto another power: it goes back
    EXPECT_EQ(App::GetCellPower(7), 0);
    EXPECT_EQ(App::GetCellPower(1), 1);

    const std::string board = App::GetBoardJson();  // stored at once
    EXPECT_NE(board.find(R"({"i":1,"p":1})"), std::string::npos) << board;
    EXPECT_NE(board.find(R"({"i":7,"p":0})"), std::string::npos) << board;
    EXPECT_EQ(board.find(R"("i":0)"), std::string::npos) << board;
    EXPECT_TRUE(Engine::ErrorLog::Entries().empty()) << Engine::ErrorLog::Entries().front().message;
}

TEST_F(PlayTest, AWonRaceEndsOnTheNextLevel) {
    const DataFolder folder;
    folder.Store(PrefsKeys::EnemyAnimals, NoEnemies);
    OpenOn(folder);
    ASSERT_TRUE(PlayRace());
    ASSERT_TRUE(App::IsRaceWon());
    const int earned = App::GetCoinsEarnedInRace();
    EXPECT_GT(earned, 0);
    EXPECT_EQ(App::GetCoins(), earned);  // paid at once, silently
    ASSERT_TRUE(WaitUntil([] { return App::IsScreenShown("Success"); }, 5));
    EXPECT_FALSE(App::IsScreenShown("Game"));
    EXPECT_TRUE(App::IsScreenShown("Coins"));
    const auto* line = GetRuntime().FindObject("Canvas/Success/Panel/Info/Count")->GetComponent<UI::Text>();
    EXPECT_EQ(line->GetText(), "+" + std::to_string(earned));

    PressResultButton();
    ASSERT_TRUE(WaitForStartScreen());
    EXPECT_EQ(App::GetLevel(), 2);
    EXPECT_FALSE(App::IsScreenShown("Success"));
    EXPECT_EQ(App::GetCoins(), earned);
    const auto* counter = GetRuntime().FindObject("Canvas/Coins/Holder/Pill/Label")->GetComponent<UI::Text>();
    EXPECT_EQ(counter->GetText(), std::to_string(earned));
    EXPECT_NE(Stored(PrefsKeys::EnemyAnimals).find("\"level\":2"), std::string::npos);
    EXPECT_EQ(App::GetCellPower(0), 0);  // the board comes back as stored
}

TEST_F(PlayTest, ALostRaceRetriesTheSameLevelAgainstTheSameEnemies) {
    const DataFolder folder;
    folder.Store(PrefsKeys::EnemyAnimals, StrongEnemies);
    OpenOn(folder);
    const auto enemies = GetEnemySide();
    ASSERT_EQ(enemies.size(), 6u);
    ASSERT_TRUE(PlayRace());
    ASSERT_FALSE(App::IsRaceWon());
    EXPECT_LT(App::GetPlayerPieces(), App::GetEnemyPieces());
    const int earned = App::GetCoinsEarnedInRace();

    PressResultButton();
    ASSERT_TRUE(WaitForStartScreen());
    EXPECT_EQ(App::GetLevel(), 1);
    EXPECT_EQ(App::GetCoins(), earned);  // a loss keeps what the team ate
    EXPECT_EQ(Stored(PrefsKeys::EnemyAnimals), StrongEnemies);
    EXPECT_EQ(GetEnemySide(), enemies);
}

}  // namespace
