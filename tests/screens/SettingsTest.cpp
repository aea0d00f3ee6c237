/*
 * Steps a settings menu and a settings pop-up through short slices of time and compares button
 * scales, panel height, gear angle and fade with the values due at those moments. The screens are
 * added first, then the scene starts and the reset event is raised, and only then is something
 * pressed. Time passes between the checks through Advance and Frame, so the expected values depend
 * on the sum of the steps taken since the last press.
 */
#include <gtest/gtest.h>

#include "tests/screens/GameScreensFixture.hpp"

using namespace ScreensTesting;
using Pellum::Events;
using Vossary::UI::Settings;
using Vossary::UI::SettingsPopUp;

namespace {

class SettingsTest : public GameScreensFixture {
protected:
    static float ScaleOf(Settings& settings, int i) {
        return settings.buttons[static_cast<std::size_t>(i)]->GetScaleX();
    }
    static float GearZ(Settings& settings) {
        return Engine::Math::ToEuler(settings.settingsButton->GetRotation()).z;
    }
};

TEST_F(SettingsTest, ThreeButtonsPopUpOneAfterAnotherAndVanishLastFirst) {
    Settings& settings = AddSettings(3);
    StartScene();
    Events::AfterGenerationReset.Call();
    EXPECT_TRUE(settings.IsFolded());
    EXPECT_FLOAT_EQ(settings.holder->GetRectHeight(), 40);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ScaleOf(settings, i), 0);

    settings.Click_OpenSettings();
    EXPECT_FALSE(settings.IsFolded());
    Advance(1.0f / 30);  // the first pops, the second waits for 0.05 s
    EXPECT_GT(ScaleOf(settings, 0), 0);
    EXPECT_EQ(ScaleOf(settings, 1), 0);
    // The second button has had 0.083 - 0.05 = 0.033 s of its own, enough to leave 0 but not
    // asserted to be full.
    Advance(0.05f);  // 0.083 s: the third waits for 0.1 s
    EXPECT_FLOAT_EQ(ScaleOf(settings, 0), 1);
    EXPECT_GT(ScaleOf(settings, 1), 0);
    EXPECT_EQ(ScaleOf(settings, 2), 0);
    Advance(0.1f);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(ScaleOf(settings, i), 1);
    EXPECT_FLOAT_EQ(settings.holder->GetRectHeight(), 400);
    // A half turn can come back from ToEuler as 180 or -180, so the sign is dropped.
    EXPECT_NEAR(std::abs(GearZ(settings)), 180, 1e-3);

    settings.Click_OpenSettings();
    EXPECT_TRUE(settings.IsFolded());
    Advance(1.0f / 30);  // the third goes at once, the second after 0.05 s
    EXPECT_LT(ScaleOf(settings, 2), 1);
    EXPECT_FLOAT_EQ(ScaleOf(settings, 1), 1);
    Advance(0.05f);  // 0.083 s: the first only after 0.1 s
    EXPECT_LT(ScaleOf(settings, 1), 1);
    EXPECT_FLOAT_EQ(ScaleOf(settings, 0), 1);
    Advance(0.1f);
    // A tolerance replaces EXPECT_FLOAT_EQ, whose margin shrinks with the value and leaves no room
    // for rounding near 0.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ScaleOf(settings, i), 0, 1e-6);
    EXPECT_FLOAT_EQ(settings.holder->GetRectHeight(), 40);
    EXPECT_NEAR(GearZ(settings), 0, 1e-3);
}

TEST_F(SettingsTest, PressingAgainMidwayFoldsFromWhereThingsStand) {
    Settings& settings = AddSettings(0);  // no option buttons: the panel and gear only
    StartScene();
    Events::AfterGenerationReset.Call();
    settings.Click_OpenSettings();
    Advance(0.07f);
    const float midHeight = settings.holder->GetRectHeight();
    EXPECT_GT(midHeight, 40);
    EXPECT_LT(midHeight, 400);
    settings.Click_OpenSettings();
    Frame();
    // One frame after the second press the panel is already lower than midHeight; a fold that
    // began from the full 400 would stand above it.
    EXPECT_LT(settings.holder->GetRectHeight(), midHeight);
    Advance(0.2f);
    EXPECT_FLOAT_EQ(settings.holder->GetRectHeight(), 40);
}

TEST_F(SettingsTest, ThePopUpSendsTheStartScreenAndCounterAwayAndBackAtTheStartOfItsHiding) {
    Vossary::UI::Coins& coins = AddCoins();
    SettingsPopUp& popUp = AddSettingsPopUp(0.3f);
    StartScene();
    Events::AfterGenerationReset.Call();
    EXPECT_TRUE(coins.IsShown());
    Events::RequestSettingsPopUp.Call();
    EXPECT_TRUE(popUp.IsShown());
    EXPECT_FLOAT_EQ(popUp.background->GetFade(), 0);
    EXPECT_FLOAT_EQ(popUp.holder->GetScaleX(), 0);
    Frame();
    EXPECT_FALSE(coins.IsShown());
    Advance(0.35f);
    EXPECT_NEAR(popUp.background->GetFade(), 0.7f, 1e-4);
    EXPECT_FLOAT_EQ(popUp.holder->GetScaleX(), 1);

    // Created after the opening, so it counts only what the close press raises, and that must
    // happen before any time passes.
    EventCounter hidden(Events::SettingsPopUpHidden);
    popUp.Click_Close();
    EXPECT_EQ(hidden.calls, 1);
    EXPECT_TRUE(coins.IsShown());
    EXPECT_TRUE(popUp.IsShown());  // still deactivating
    Advance(0.35f);
    EXPECT_FALSE(popUp.IsShown());
}

}  // namespace
