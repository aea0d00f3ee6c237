/*
 * Runs all the game's screens together and checks which of them are visible at each stage:
 * loading, start menu, race, result, reset and pop-up. Tests drive the flow with events, clicks
 * and game manager calls, then advance time across the splash fades. The rule they share is that
 * the level is rebuilt only while the splash covers it completely, which a probe records at the
 * very moment of the rebuild.
 */
#include <gtest/gtest.h>

#include "platform/engine/Subscriptions.hpp"
#include "tests/screens/GameScreensFixture.hpp"

using namespace ScreensTesting;
using Pellum::Events;
using Vossary::UI::Splash;

namespace {

// Reads the cover's alpha at the moment the level is rebuilt.
class CoverProbe {
public:
    // Adds one entry for each rebuild, so comparing the list with {1} checks two things together:
    // there was exactly one rebuild, and the cover was fully opaque during it.
    explicit CoverProbe(Splash& splash) : splash(splash) {
        listening.Add(Events::AfterGenerationPreReset, this, &CoverProbe::OnRebuild);
    }
    void OnRebuild() { alphas.push_back(splash.background->GetFade()); }

    Splash& splash;
    std::vector<float> alphas;
    Engine::Subscriptions listening;
};

class ScreenFlowTest : public GameScreensFixture {
protected:
    // Creates every screen before a test calls StartScene. The splash takes 0.3 s to fade in and
    // 0.4 s to fade out, and the waits in the tests are chosen around these two times.
    ScreenFlowTest()
        : board(AddBoard(3)),
          start(AddStart(Engine::Color(0, 1, 0, 1), Engine::Color(0.5f, 0.5f, 0.5f, 1))),
          game(AddGame()),
          splash(AddSplash(0.3f, 0.4f)),
          coins(AddCoins()),
          settings(AddSettings(2)),
          success(AddResult<Vossary::UI::Success>("Success", 0.1f)),
          lose(AddResult<Vossary::UI::Lose>("Lose", 0.1f)),
          popUp(AddSettingsPopUp(0)) {}

    Vossary::PlayerCellsManager& board;
    Vossary::UI::Start& start;
    Vossary::UI::Game& game;
    Splash& splash;
    Vossary::UI::Coins& coins;
    Vossary::UI::Settings& settings;
    Vossary::UI::Success& success;
    Vossary::UI::Lose& lose;
    Vossary::UI::SettingsPopUp& popUp;
};

TEST_F(ScreenFlowTest, TheFirstResetHappensBehindTheOpaqueSplashWhichThenFadesAndHides) {
    SetBalance(70);
    StartScene();
    // Has to exist before SceneLoaded is called, since the first rebuild happens inside that call
    // and the list is checked right after it, without a frame between.
    CoverProbe cover(splash);
    Events::SceneLoaded.Call();
    EXPECT_EQ(cover.alphas, std::vector<float>{1});
    EXPECT_TRUE(splash.IsShown());
    EXPECT_TRUE(start.IsShown());
    EXPECT_TRUE(coins.IsShown());
    EXPECT_TRUE(settings.IsShown());
    EXPECT_FALSE(game.IsShown());
    EXPECT_EQ(coins.text->text->GetText(), "70");
    EXPECT_FLOAT_EQ(splash.background->GetFade(), 1);
    // Halfway through the 0.4 s fade, so the alpha lies strictly between 0 and 1. The further 0.3
    // s go past its end.
    Advance(0.2f);
    EXPECT_GT(splash.background->GetFade(), 0);
    EXPECT_LT(splash.background->GetFade(), 1);
    Advance(0.3f);
    EXPECT_FALSE(splash.IsShown());
    EXPECT_TRUE(start.IsShown());
    EXPECT_TRUE(coins.IsShown());
}

TEST_F(ScreenFlowTest, AWonRaceGoesThroughTheResultAndTheSplashBackToTheStart) {
    StartScene();
    Events::SceneLoaded.Call();
    // Lets the splash fade out and hide before the play button is clicked.
    Advance(0.6f);

    Click(playCentre);
    Frame();
    EXPECT_TRUE(game.IsShown());
    EXPECT_FLOAT_EQ(game.progressBar->playerProgressBar->GetProgress(), 0.5f);
    EXPECT_FALSE(start.IsShown());
    EXPECT_FALSE(coins.IsShown());
    EXPECT_FALSE(settings.IsShown());

    // The bar goes from an even 0.5 to the player's share of the food, 3 / (3 + 1) = 0.75. The
    // wait afterwards gives it time to move there.
    playerSide->OnEatFood(nullptr, 3);
    enemySide->OnEatFood(nullptr, 1);
    Advance(0.3f);
    EXPECT_NEAR(game.progressBar->playerProgressBar->GetProgress(), 0.75f, 1e-4);

    coinsManager->IncreaseCoinsWithoutNotify(25);  // eaten during the race, silently
    Vossary::GameManager::SuccessGame();
    EXPECT_TRUE(success.IsShown());
    EXPECT_TRUE(coins.IsShown());
    EXPECT_FALSE(lose.IsShown());
    EXPECT_EQ(coins.text->text->GetText(), "0");  // the counter lags until asked to catch up
    Frame();

    // A new probe, so the rebuild from loading the scene is not in its list.
    CoverProbe cover(splash);
    success.Click_Next();
    // The reset follows 1.5 s after the press: at 1.45 s there is no splash yet, at 1.55 s it is
    // fading in and nothing has been rebuilt.
    Advance(1.45f);
    EXPECT_FALSE(splash.IsShown());
    Advance(0.1f);  // the counter has caught up and the reset is asked for: the splash fades in
    EXPECT_EQ(coins.text->text->GetText(), "25");
    EXPECT_TRUE(splash.IsShown());
    EXPECT_TRUE(success.IsShown());
    EXPECT_TRUE(cover.alphas.empty());
    // Now 1.9 s after the press, past the end of the fade-in at 1.5 + 0.3 = 1.8 s, so the rebuild
    // has taken place.
    Advance(0.35f);
    EXPECT_EQ(cover.alphas, std::vector<float>{1});
    Frame();
    EXPECT_FALSE(success.IsShown());
    EXPECT_FALSE(game.IsShown());
    EXPECT_TRUE(start.IsShown());
    EXPECT_TRUE(coins.IsShown());
    EXPECT_TRUE(settings.IsShown());
    EXPECT_TRUE(settings.IsFolded());
    Advance(0.5f);
    EXPECT_FALSE(splash.IsShown());
    EXPECT_TRUE(start.IsShown());
}

TEST_F(ScreenFlowTest, TheReplayButtonAbandonsTheRaceThroughTheSplash) {
    StartScene();
    Events::SceneLoaded.Call();
    Advance(0.6f);
    Click(playCentre);
    Frame();
    ASSERT_TRUE(game.IsShown());
    Click(topRightCentre);
    // Unlike the result screen, the replay button has no 1.5 s delay: the 0.3 s fade-in is all
    // that passes before the reset.
    Advance(0.35f);
    Frame();
    EXPECT_FALSE(game.IsShown());
    EXPECT_TRUE(start.IsShown());
    EXPECT_FALSE(Vossary::GameManager::IsGameStarted());
}

TEST_F(ScreenFlowTest, ThePopUpStepsTheCounterAsideAndAResetClosesIt) {
    StartScene();
    Events::SceneLoaded.Call();
    Advance(0.6f);
    Events::RequestSettingsPopUp.Call();
    Frame();
    EXPECT_TRUE(popUp.IsShown());
    EXPECT_FALSE(coins.IsShown());
    EXPECT_TRUE(settings.IsShown());  // the menu stays up
    // One frame is enough here, far less than a splash fade, so a forced reset does not wait for
    // the cover.
    Events::RequestForceReset.Call();
    Frame();
    EXPECT_FALSE(popUp.IsShown());
    EXPECT_TRUE(coins.IsShown());
}

TEST_F(ScreenFlowTest, ScreensKeepSwitchingWhileTheGameIsPaused) {
    StartScene();
    // A time scale of 0 stops scaled time, so fades and delays of the screens have to run on
    // unscaled time. Otherwise the splash would never leave.
    Engine::GetTime().timeScale = 0;
    Events::SceneLoaded.Call();
    Advance(0.6f);
    EXPECT_FALSE(splash.IsShown());
    Events::RequestGameStart.Call();
    Vossary::GameManager::LoseGame();
    // The lose button opens at its show time of 0.1 s plus 0.9 s, so 1.2 s are enough even though
    // the game stands still.
    Advance(1.2f);
    EXPECT_TRUE(lose.nextButton->IsInteractable());
}

}  // namespace
