/*
 * Checks how the race progress reaches the race screen's fill bar and the world-space bar with its
 * coloured pointer. Food is reported to the two side managers that AddBoard creates, and the bars
 * show the player's share of everything eaten.
 */
#include <gtest/gtest.h>

#include "tests/screens/GameScreensFixture.hpp"

using namespace ScreensTesting;
using Pellum::Events;
using Vossary::WorldSpaceGameProgress;

namespace {

const Engine::Color Blue{0, 0, 1, 1};
const Engine::Color Red{1, 0, 0, 1};

class GameScreenTest : public GameScreensFixture {
protected:
    GameScreenTest() { AddBoard(1); }
};

TEST_F(GameScreenTest, AFillBarKeepsItsFillWhenTheScreenComesUpAndJumpsOnTheFirstChange) {
    auto& game = AddScreen<Vossary::UI::Game>("Game");
    UI::Image& fill = BuildImage("Fill", &game.GetGameObject());
    auto& bar = fill.GetGameObject().AddComponent<Vossary::UI::ProgressBarFill>();
    auto& progress = game.GetGameObject().AddComponent<Vossary::GameProgress>();
    progress.playerProgressBar = &bar;
    game.progressBar = &progress;
    StartScene();
    // Set after the scene start and before the event, so 0.3 would be overwritten if showing the
    // screen pushed a progress value into the fill bar.
    fill.SetFillAmount(0.3f);
    Events::GameStarted.Call();
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 0.3f);
    playerSide->OnEatFood(nullptr, 1);
    // The player's share is 1 / (1 + 0) = 1. The enemy's 3 then make it 1 / (1 + 3) = 0.25.
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 1);
    enemySide->OnEatFood(nullptr, 3);
    EXPECT_FLOAT_EQ(fill.GetFillAmount(), 0.25f);
    Events::GameLosed.Call();
    // The hide time is 0, yet hiding still finishes on a later frame, so one has to run before
    // IsShown turns false.
    Frame();
    EXPECT_FALSE(game.IsShown());
}

TEST_F(GameScreenTest, TheWorldBarsPointerShowsWhoLeadsAndATieIsThePlayers) {
    GameObject& object = BuildUIObject("WorldProgress", canvasObject);
    UI::Image& pointerImage = BuildImage("Pointer", &object);
    GameObject& barObject = BuildUIObject("Bar", &object);
    auto& bar = barObject.AddComponent<Vossary::UI::ProgressBarWidthChange>();
    bar.startWidth = 0;
    bar.endWidth = 200;
    auto& world = object.AddComponent<WorldSpaceGameProgress>();
    world.pointer = &pointerImage;
    world.playerWinColor = Blue;
    world.enemyWinColor = Red;
    world.playerProgressBar = &bar;
    FinishCanvas();

    Events::AfterGenerationPostReset.Call();
    EXPECT_FLOAT_EQ(bar.GetRectWidth(), 100);  // nobody has eaten: half-way, at once
    EXPECT_EQ(pointerImage.color, Blue);
    enemySide->OnEatFood(nullptr, 2);
    // The pointer changes colour at once, while the bar needs time to shrink to the share 0 / 2 =
    // 0.
    EXPECT_EQ(pointerImage.color, Red);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(bar.GetRectWidth(), 0);
    playerSide->OnEatFood(nullptr, 2);
    // 2 against 2 is a tie again, and the pointer goes back to the player's colour.
    EXPECT_EQ(pointerImage.color, Blue);
}

}  // namespace
