// Closing the game and opening it again on the same data folder: the balance, the board, the level
// (a win not yet turned into a level counts), the purchase count behind the price and the sound and
// vibration switches all come back.
#include "framework/sound/ISoundManager.hpp"
#include "game/feedback/VibrationManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tests/e2e/GameFixture.hpp"

namespace {

using namespace E2e;

constexpr const char* MenuSoundState = "Canvas/Settings/Panel/SoundToggle/State";
constexpr const char* MenuVibrationState = "Canvas/Settings/Panel/VibrationToggle/State";

class PersistenceTest : public GameFixture {
protected:
    std::string GetText(std::string_view path) {
        return GetRuntime().FindObject(path)->GetComponent<UI::Text>()->GetText();
    }
    std::string GetSprite(std::string_view path) {
        return GetRuntime().FindObject(path)->GetComponent<UI::Image>()->GetSprite();
    }
    static bool IsSoundOn() { return Pellum::Sound::ISoundManager::GetInstance()->IsEnabled(); }
    static bool IsVibrationOn() { return Vossary::VibrationManager::IsVibrationEnabled(); }

    // Both switches off through the settings pop-up of the start screen.
    void SwitchEverythingOffInThePopUp() {
        Press("Canvas/Start/MenuButton");
        ASSERT_TRUE(WaitUntil([] { return App::IsScreenShown("SettingsPopUp"); }, 1));
        Advance(0.4f);  // the panel grows in
        EXPECT_FALSE(App::IsScreenShown("Start"));
        EXPECT_FALSE(App::IsScreenShown("Coins"));
        Press("Canvas/SettingsPopUp/Panel/SoundRow/Toggle");
        EXPECT_FALSE(IsSoundOn());
        Press("Canvas/SettingsPopUp/Panel/VibrationRow/Toggle");
        EXPECT_FALSE(IsVibrationOn());
        Press("Canvas/SettingsPopUp/Panel/DoneButton");
        ASSERT_TRUE(WaitForStartScreen(1));
        EXPECT_FALSE(App::IsScreenShown("SettingsPopUp"));
        EXPECT_TRUE(App::IsScreenShown("Coins"));
    }
};

TEST_F(PersistenceTest, EverythingTheGameStoresComesBackAfterARestart) {
    const DataFolder folder;
    folder.Store(Vossary::PrefsKeys::EnemyAnimals, R"({"level":1,"cellsData":[]})");

    Open(folder.GetPath());
    ASSERT_TRUE(WaitForStartScreen());
    Press("Canvas/Start/AddCoinsButton");
    Press("Canvas/Start/AddCoinsButton");
    Press(App::ScenePaths::BuyButton);
    Press(App::ScenePaths::BuyButton);
    DragCell(2, 1);
    ASSERT_EQ(App::GetCellPower(1), 1);
    SwitchEverythingOffInThePopUp();
    const std::string price = GetText(PriceLabel);
    // A won race, and the game closed before its result button was pressed.
    ASSERT_TRUE(PlayRace());
    ASSERT_TRUE(App::IsRaceWon());
    const int coins = App::GetCoins();
    const std::string board = App::GetBoardJson();
    Close();

    Open(folder.GetPath());
    ASSERT_TRUE(WaitForStartScreen());
    EXPECT_EQ(App::GetLevel(), 2);
    EXPECT_EQ(GetText("Canvas/Start/Level"), "LEVEL 2");
    EXPECT_EQ(App::GetCoins(), coins);
    EXPECT_EQ(GetText("Canvas/Coins/Holder/Pill/Label"), std::to_string(coins));
    EXPECT_EQ(App::GetBoardJson(), board);
    EXPECT_EQ(App::GetCellPower(0), 0);
    EXPECT_EQ(App::GetCellPower(1), 1);
    EXPECT_TRUE(App::IsCellFree(2));
    EXPECT_EQ(GetText(PriceLabel), price);
    EXPECT_FALSE(IsSoundOn());
    EXPECT_FALSE(IsVibrationOn());
    EXPECT_EQ(GetSprite(MenuSoundState), "close");
    EXPECT_EQ(GetSprite(MenuVibrationState), "close");

    // The fold-out menu turns sound back on, and that is stored too.
    Press("Canvas/Settings/GearButton");
    Advance(0.3f);
    Press("Canvas/Settings/Panel/SoundToggle");
    EXPECT_TRUE(IsSoundOn());
    EXPECT_EQ(GetSprite(MenuSoundState), "check");
    Close();
    Open(folder.GetPath());
    EXPECT_TRUE(IsSoundOn());
    EXPECT_FALSE(IsVibrationOn());
}

}  // namespace
