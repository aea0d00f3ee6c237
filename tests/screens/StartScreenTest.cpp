/*
 * Checks that the start screen's buy button, price and visibility follow the board, the balance
 * and the events raised around them. The fixture builds board, screens and scene in its
 * constructor; a test then sets up animals and coins, shows the screen and presses at button
 * centres. Later changes of coins or board must reach the open screen without another Show.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/board/Cell.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/race/Animal.hpp"
#include "game/ui/Start.hpp"
#include "tests/screens/GameScreensFixture.hpp"

using namespace ScreensTesting;
using Pellum::Events;
using Vossary::Cell;
using Vossary::PlayerCellsManager;
using Vossary::UI::Start;

namespace {

const Engine::Color Active{0, 0.8f, 0, 1};
const Engine::Color Inactive{0.5f, 0.5f, 0.6f, 1};

// A board of three cells over animals of the two lowest powers; the first animal costs 50 and every
// purchase adds 10. The start screen carries its four buttons and its price row.
class StartScreenTest : public GameScreensFixture {
protected:
    // The initialisers run in the order the fields are declared, so the board is added before the
    // start screen. The event counters also exist before the body runs, and StartScene comes last
    // because it needs every screen in place.
    StartScreenTest() : cells(&AddBoard(3)), start(&AddStart(Active, Inactive)) {
        buy = start->buyAnimalButton.Get();
        // The cast is unchecked: the button's first graphic has to be an Image.
        buyColour = static_cast<UI::Image*>(buy->graphics[0].graphic.Get());
        splash = &AddSplash(0.3f, 0.4f);
        coinsScreen = &AddCoins();
        StartScene();
    }

    // Puts an animal straight into a cell without a purchase, so the price stays at 50 however
    // many cells are filled this way.
    void FillCell(int index, int power) { cells->cells[static_cast<std::size_t>(index)]->InitAnimal(power); }
    int AnimalsOnBoard() {
        int count = 0;
        for (const auto& cell : cells->cells) count += cell->HasAnimal() ? 1 : 0;
        return count;
    }
    const std::string& PriceText() { return start->priceText->GetTextComponent().GetText(); }

    const Vec2 buyCentre = buttonCentre;
    const Vec2 addCoinsCentre = topRightCentre;
    const Vec2 settingsCentre = topLeftCentre;

    PlayerCellsManager* cells = nullptr;
    Start* start = nullptr;
    Pellum::UI::InactiveButtonColor* buy = nullptr;
    UI::Image* buyColour = nullptr;
    Vossary::UI::Splash* splash = nullptr;
    Vossary::UI::Coins* coinsScreen = nullptr;
    EventCounter failSounds{Events::RequestAnimalSpawnFailSound};
    EventCounter vibrations{Events::RequestContiniousRigidVibration};
};

TEST_F(StartScreenTest, AFullBoardShowsTheBuyButtonInactiveAndAPressOnlyShakesIt) {
    for (int i = 0; i < 3; ++i) FillCell(i, 0);
    // With 500 coins against a price of 50, only the full board can keep the button inactive.
    SetBalance(500);
    start->Show();
    EXPECT_FALSE(buy->IsButtonActivated());
    EXPECT_EQ(buyColour->color, Inactive);
    EXPECT_EQ(PriceText(), "50");
    // The resting position is taken before the press, as the shake has to end exactly there.
    const float x0 = buy->GetAnchoredPositionX();
    Click(buyCentre);
    EXPECT_EQ(failSounds.calls, 1);
    EXPECT_EQ(vibrations.calls, 1);
    EXPECT_NE(buy->GetAnchoredPositionX(), x0);  // shaking
    Advance(0.4f);
    EXPECT_FLOAT_EQ(buy->GetAnchoredPositionX(), x0);
    EXPECT_EQ(AnimalsOnBoard(), 3);
    EXPECT_EQ(coinsManager->GetCoinsCount(), 500);
}

TEST_F(StartScreenTest, TooFewCoinsUntilAddedCoinsReachThePriceWithoutReopening) {
    SetBalance(0);
    start->Show();
    EXPECT_EQ(buyColour->color, Inactive);
    Click(buyCentre);
    EXPECT_EQ(failSounds.calls, 1);
    EXPECT_EQ(AnimalsOnBoard(), 0);

    Click(addCoinsCentre);  // 100 coins: the counter's announcement refreshes the open screen
    EXPECT_EQ(coinsManager->GetCoinsCount(), 100);
    EXPECT_TRUE(buy->IsButtonActivated());
    EXPECT_EQ(buyColour->color, Active);

    Click(buyCentre);
    // Still 1 from the refused press: a purchase that succeeds adds no fail sound.
    EXPECT_EQ(failSounds.calls, 1);
    EXPECT_EQ(AnimalsOnBoard(), 1);
    EXPECT_EQ(coinsManager->GetCoinsCount(), 50);
    EXPECT_EQ(PriceText(), "60");  // the purchase's own refresh shows the new price
    // 100 - 50 leaves 50 coins against the new price of 60, so the button goes inactive although
    // two cells are free.
    EXPECT_FALSE(buy->IsButtonActivated());
}

TEST_F(StartScreenTest, AMergeOnAFullBoardMakesRoomAndTurnsTheButtonActive) {
    FillCell(0, 0);
    FillCell(1, 0);
    FillCell(2, 1);
    // 80 coins cover the price of 50, which leaves the missing room as the only obstacle until the
    // merge.
    SetBalance(80);
    start->Show();
    EXPECT_FALSE(buy->IsButtonActivated());
    cells->MergeCell(*cells->cells[0], *cells->cells[1]);
    Advance(0.1f);  // the merge lands and is announced
    EXPECT_EQ(AnimalsOnBoard(), 2);
    EXPECT_TRUE(buy->IsButtonActivated());
    EXPECT_EQ(buyColour->color, Active);
}

TEST_F(StartScreenTest, ThePriceReadsInFullAndTheRowFollowsItsWidth) {
    store.SetInt("p.a.c", 120);  // 50 + 120 x 10
    start->Show();
    EXPECT_EQ(PriceText(), "1250");
    auto& row = static_cast<Pellum::UI::BaseHorizontalLayoutGroup&>(*start->priceLayoutGroup);
    const float w = start->priceText->GetTextComponent().GetPreferredWidth();
    // The row is w + 70 wide and centred on 0. With w = 100 it spans -85 to 85: the text sits at
    // 50 - 85 = -35 and the second element at 85 - 30 = 55, which fits an element 60 wide after a
    // gap of 10.
    EXPECT_FLOAT_EQ(row.elements[0]->GetAnchoredPositionX(), w / 2 - (w + 70) / 2);
    EXPECT_FLOAT_EQ(row.elements[1]->GetAnchoredPositionX(), (w + 70) / 2 - 30);
}

TEST_F(StartScreenTest, PlayAndSettingsPressesRaiseTheirRequests) {
    EventCounter gameStarts(Events::RequestGameStart);
    EventCounter playSounds(Events::RequestPlaySound);
    EventCounter popUps(Events::RequestSettingsPopUp);
    EventCounter clickSounds(Events::RequestClickSound);
    start->Show();
    // Settings is pressed before play, because the play press hides the start screen.
    Click(settingsCentre);
    EXPECT_EQ(popUps.calls, 1);
    EXPECT_EQ(clickSounds.calls, 1);
    Click(playCentre);
    EXPECT_EQ(gameStarts.calls, 1);
    EXPECT_EQ(playSounds.calls, 1);
    EXPECT_EQ(vibrations.calls, 2);
    EXPECT_TRUE(Vossary::GameManager::IsGameStarted());
    Frame();
    EXPECT_FALSE(start->IsShown());
}

}  // namespace

namespace {

TEST_F(StartScreenTest, TheFirstResetBehindTheSplashLeavesTheStartScreenShownWhenItFades) {
    // 30 coins are below the price of 50, so the button must come up inactive although the board
    // has free cells.
    SetBalance(30);
    Events::SceneLoaded.Call();
    // Returned from the scene-load call: the rebuild ran under the opaque cover and the fade has
    // only been set up.
    EXPECT_TRUE(splash->IsShown());
    EXPECT_FLOAT_EQ(splash->background->GetFade(), 1);
    EXPECT_TRUE(start->IsShown());
    EXPECT_TRUE(coinsScreen->IsShown());
    EXPECT_EQ(AnimalsOnBoard(), 1);  // the stored board: one animal of the lowest power
    EXPECT_EQ(PriceText(), "50");
    EXPECT_FALSE(buy->IsButtonActivated());
    Frame();
    EXPECT_LT(splash->background->GetFade(), 1);
    EXPECT_TRUE(start->IsShown());
    Advance(0.5f);
    EXPECT_FALSE(splash->IsShown());
    EXPECT_TRUE(start->IsShown());
}

}  // namespace
