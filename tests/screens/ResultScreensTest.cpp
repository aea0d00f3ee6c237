/*
 * Plays the win and lose result screens through game events and checks when they react to their
 * button. One press is followed through its whole chain: a coin burst at once, the request for the
 * coin count-up about 0.9 s later, and the reset 0.6 s after that. The listeners are members of
 * the fixture, so they are subscribed before a test body starts and their totals cover the whole
 * test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Subscriptions.hpp"
#include "tests/screens/GameScreensFixture.hpp"

using namespace ScreensTesting;
using Pellum::Events;
using Vossary::UI::Lose;
using Vossary::UI::Success;

namespace {

// Counts the burst requests, which carry a position.
class BurstCounter {
public:
    // Registers its own address as the receiver, so the counter has to stay where it was
    // constructed.
    BurstCounter() { listening.Add(Events::RequestCoinsPickUpAnimationFrom, this, &BurstCounter::Count); }
    void Count(Engine::Vec3 from) {
        ++calls;
        lastFrom = from;
    }
    int calls = 0;
    Vec3 lastFrom{0};

private:
    Engine::Subscriptions listening;
};

class CountUpCounter {
public:
    CountUpCounter() { listening.Add(Events::RequestCoinsUpdateToActual, this, &CountUpCounter::Count); }
    void Count(float time) {
        ++calls;
        lastTime = time;
    }
    int calls = 0;
    float lastTime = 0;

private:
    Engine::Subscriptions listening;
};

class ResultScreensTest : public GameScreensFixture {
protected:
    // Takes the common base of both result screens, so it serves the win and the lose tests alike.
    const std::string& InfoLine(Vossary::UI::ResultScreen& screen) {
        return screen.totalCoinsCountText->GetTextComponent().GetText();
    }

    BurstCounter bursts;
    CountUpCounter countUps;
    EventCounter resetsAvailable{Events::ResetAvailable};
    EventCounter resets{Events::RequestReset};
};

TEST_F(ResultScreensTest, TwoQuickPressesGiveOneBurstOneCountUpAndOneReset) {
    Success& success = AddResult<Success>("Success", 0.2f);
    StartScene();
    Events::GameStarted.Call();
    // The balance is raised without telling the counter, as during a race; the result line still
    // has to report the gain.
    coinsManager->IncreaseCoinsWithoutNotify(35);
    Events::GameSucceed.Call();
    EXPECT_TRUE(success.IsShown());
    EXPECT_EQ(InfoLine(success), "+35");
    Frame();
    Click(buttonCentre);  // the panel is still growing: the button reacts anyway
    Click(buttonCentre);
    EXPECT_EQ(bursts.calls, 1);
    EXPECT_EQ(bursts.lastFrom, success.coinImage->GetTransform().GetPosition());
    // Stops just short of the count-up, and the next step of 0.1 s passes it. The pair of checks
    // pins the delay from both sides.
    Advance(0.85f);
    EXPECT_EQ(countUps.calls, 0);
    Advance(0.1f);
    EXPECT_EQ(countUps.calls, 1);
    EXPECT_FLOAT_EQ(countUps.lastTime, 0.6f);
    // Now 1.45 s have been advanced since the press: 0.9 s until the count-up plus its 0.6 s make
    // 1.5 s, so the reset must still be missing.
    Advance(0.5f);
    EXPECT_EQ(resets.calls, 0);
    Advance(0.1f);  // 1.5 s after the press
    EXPECT_EQ(resetsAvailable.calls, 1);
    EXPECT_EQ(resets.calls, 1);
    // A press after the reset must not start the chain again. Two seconds are longer than the
    // whole chain, so a second one would be seen.
    Click(buttonCentre);
    Advance(2);
    EXPECT_EQ(bursts.calls, 1);
    EXPECT_EQ(countUps.calls, 1);
    EXPECT_EQ(resets.calls, 1);
}

TEST_F(ResultScreensTest, TheBackgroundAndPanelAnimateInAfterTheShowTime) {
    Success& success = AddResult<Success>("Success", 0.2f);
    StartScene();
    Events::GameStarted.Call();
    Events::GameSucceed.Call();
    EXPECT_EQ(InfoLine(success), "+0");  // nothing eaten still shows the line
    EXPECT_FLOAT_EQ(success.background->GetFade(), 0);
    EXPECT_FLOAT_EQ(success.holder->GetScaleX(), 0);
    // The panel starts at 0.2 + 0.4 = 0.6 s, so at 0.55 s the background is already at its full
    // 0.6 alpha while the panel is still at scale 0.
    Advance(0.55f);  // show time passed, the panel still waits its 0.4 s
    EXPECT_NEAR(success.background->GetFade(), 0.6f, 1e-4);
    EXPECT_FLOAT_EQ(success.holder->GetScaleX(), 0);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(success.holder->GetScaleX(), 1);
    Events::AfterGenerationPreReset.Call();
    Frame();
    EXPECT_FALSE(success.IsShown());
}

TEST_F(ResultScreensTest, TheLoseButtonTakesNoPressBeforeThePanelHasGrown) {
    Lose& lose = AddResult<Lose>("Lose", 0.2f);
    StartScene();
    Events::GameStarted.Call();
    coinsManager->IncreaseCoinsWithoutNotify(12);
    Events::GameLosed.Call();
    EXPECT_EQ(InfoLine(lose), "+12");
    EXPECT_FALSE(lose.nextButton->IsInteractable());
    Advance(0.95f);  // within showTime + 0.9
    Click(buttonCentre);
    EXPECT_EQ(bursts.calls, 0);
    // The button opens at 0.2 + 0.9 = 1.1 s. The press at 0.95 s was too early and must be
    // dropped, not kept for later; at 1.15 s the next one counts.
    Advance(0.2f);
    EXPECT_TRUE(lose.nextButton->IsInteractable());
    Click(buttonCentre);
    EXPECT_EQ(bursts.calls, 1);
    Advance(1.6f);
    EXPECT_EQ(resets.calls, 1);
    EXPECT_EQ(coinsManager->GetCoinsCount(), 12);  // a lost race keeps its coins
}

TEST_F(ResultScreensTest, EachShowingAllowsOnePressAgain) {
    Success& success = AddResult<Success>("Success", 0);
    StartScene();
    for (int round = 1; round <= 2; ++round) {
        Events::GameSucceed.Call();
        Frame();
        // Calls the handler directly, past the button, so the guard against a second press has to
        // be in the screen itself. Showing the screen again must lift it: the bursts total 1 after
        // the first round and 2 after the second.
        success.Click_Next();
        success.Click_Next();
        EXPECT_EQ(bursts.calls, round);
        Events::AfterGenerationPreReset.Call();
        Advance(0.1f);
    }
}

}  // namespace
