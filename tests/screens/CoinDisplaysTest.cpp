/*
 * Checks the coin counter's label, pulse and count-up, and the burst of coins that flies to the
 * counter. The counter is built in the fixture's constructor. A test adds the pick-up screen if it
 * needs one, starts the scene, then changes the balance through the coins manager or raises events
 * and samples the result as time advances.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/screens/GameScreensFixture.hpp"

using namespace ScreensTesting;
using Vossary::UI::Coins;
using Vossary::UI::CoinsPickUpAnimation;

namespace {

class CoinDisplaysTest : public GameScreensFixture {
protected:
    // The base fixture is complete by the time this initialiser runs, so the canvas AddCoins
    // builds on already exists.
    CoinDisplaysTest() : coins(AddCoins()) {}

    const std::string& Label() { return coins.text->text->GetText(); }
    float HolderScale() { return coins.holder.holder->GetScaleX(); }

    Coins& coins;
};

TEST_F(CoinDisplaysTest, AResetShowsTheBalanceAtOnceAbbreviated) {
    StartScene();
    struct Case {
        int balance;
        const char* label;
    };
    // Thousands are rounded to one decimal and a zero decimal is dropped: 1234 gives 1.2K. 999999
    // rounds to 1000.0 and keeps the K, so it reads 1000K.
    for (const Case c : {Case{999, "999"}, Case{1000, "1K"}, Case{1234, "1.2K"}, Case{999999, "1000K"}}) {
        SetBalance(c.balance);
        Pellum::Events::AfterGenerationReset.Call();
        EXPECT_TRUE(coins.IsShown());
        EXPECT_EQ(Label(), c.label);
        EXPECT_EQ(coins.GetCoinsCountInText(), c.balance);
    }
}

TEST_F(CoinDisplaysTest, ABalanceChangePulsesOnceAndASecondWithinThePulseDoesNot) {
    StartScene();
    Pellum::Events::AfterGenerationReset.Call();
    coinsManager->IncreaseCoins(5);
    EXPECT_EQ(Label(), "5");
    Advance(0.1f);
    EXPECT_GT(HolderScale(), 1.05f);
    coinsManager->IncreaseCoins(5);
    EXPECT_EQ(Label(), "10");
    Advance(0.2f);  // the first pulse is over and no second one started
    EXPECT_FLOAT_EQ(HolderScale(), 1);
    EXPECT_FALSE(coins.holder.holder->IsAnySequenceRunning());
}

TEST_F(CoinDisplaysTest, ACountUpShowsOnlyWholeNumbersAndEndsOnTheBalance) {
    SetBalance(120);
    StartScene();
    Pellum::Events::AfterGenerationReset.Call();
    // The balance becomes 180 without an announcement, which is why the label still reads 120
    // until the count-up is requested.
    coinsManager->IncreaseCoinsWithoutNotify(60);
    EXPECT_EQ(Label(), "120");
    Pellum::Events::RequestCoinsUpdateToActual.Call(0.6f);
    // The set collapses frames that show the same number, so its size tells how many different
    // values appeared on the way.
    std::set<std::string> shown;
    for (int frame = 0; frame < 45; ++frame) {
        Frame();
        shown.insert(Label());
    }
    for (const std::string& label : shown) {
        // A label such as 120.5 fails here on its point. An empty one would pass this line, but
        // std::stoi would then throw and fail the test.
        EXPECT_EQ(label.find_first_not_of("0123456789"), std::string::npos) << label;
        EXPECT_GE(std::stoi(label), 120);
        EXPECT_LE(std::stoi(label), 180);
    }
    EXPECT_GT(shown.size(), 10u);
    EXPECT_EQ(Label(), "180");
    EXPECT_FALSE(coins.IsCoinsUpdateToActualAnimationRunning());
}

TEST_F(CoinDisplaysTest, AChangeDuringACountUpRetargetsItWithoutMovingItsEnd) {
    SetBalance(120);
    StartScene();
    Pellum::Events::AfterGenerationReset.Call();
    coinsManager->IncreaseCoinsWithoutNotify(60);
    Pellum::Events::RequestCoinsUpdateToActual.Call(0.6f);
    Advance(0.3f);
    const int shownBefore = coins.GetCoinsCountInText();
    EXPECT_GT(shownBefore, 120);
    EXPECT_LT(shownBefore, 180);
    coinsManager->IncreaseCoins(60);                      // balance 240, announced
    EXPECT_EQ(coins.GetCoinsCountInText(), shownBefore);  // no jump
    EXPECT_TRUE(coins.IsCoinsUpdateToActualAnimationRunning());
    Advance(0.25f);  // 0.55 s after the first count-up began
    EXPECT_LT(coins.GetCoinsCountInText(), 240);
    EXPECT_TRUE(coins.IsCoinsUpdateToActualAnimationRunning());
    // 0.65 s after the first request the count has ended. A fresh 0.6 s run begun by the change at
    // 0.3 s would last until 0.9 s.
    Advance(0.1f);
    EXPECT_EQ(coins.GetCoinsCountInText(), 240);
    EXPECT_FALSE(coins.IsCoinsUpdateToActualAnimationRunning());
}

TEST_F(CoinDisplaysTest, ABurstFliesEveryCoinOnItsOwnPathAndTheFirstRequestDecidesTheHide) {
    CoinsPickUpAnimation& pickUp = AddCoinsPickUp(10);
    StartScene();
    const Vec3 from(300, 300, 0);
    Pellum::Events::RequestCoinsPickUpAnimationFrom.Call(from);
    EXPECT_TRUE(pickUp.IsShown());
    // This event carries no destination, so the coins head for the counter's icon.
    EXPECT_EQ(pickUp.GetCoinsMoveToPosition(), counterIcon->GetTransform().GetPosition());
    Advance(0.4f);  // every coin is still bursting out, each to its own offset
    std::set<std::pair<float, float>> positions;
    for (const auto& coin : pickUp.coins) {
        // Positions are compared exactly, so two coins on the same path would merge into one entry
        // and the count would fall below 10.
        positions.insert({coin->GetPositionX(), coin->GetPositionY()});
        EXPECT_EQ(coin->GetSequences().size(), 2u);
    }
    EXPECT_EQ(positions.size(), 10u);

    Advance(0.6f);
    Pellum::Events::RequestCoinsPickUpAnimationFromTo.Call(from, Vec3(900, 1700, 0));
    // The second request came at 1.0 s. The screen goes between 1.45 and 1.55 s, so that request
    // did not extend its stay, and the coins it had set moving are stopped as well.
    Advance(0.45f);  // 1.45 s after the first request
    EXPECT_TRUE(pickUp.IsShown());
    Advance(0.1f);
    EXPECT_FALSE(pickUp.IsShown());
    for (const auto& coin : pickUp.coins) EXPECT_FALSE(coin->IsAnySequenceRunning());
}

TEST_F(CoinDisplaysTest, AllCoinsArriveAndShrinkWithinTheFlightTimes) {
    CoinsPickUpAnimation& pickUp = AddCoinsPickUp(4);
    // At 1.6 s the screen would otherwise be gone and the coins stopped. With a hide time of 1 s
    // it is still on its way out.
    pickUp.hideTime = 1;  // keep it up to watch the coins land
    StartScene();
    Pellum::Events::RequestCoinsPickUpAnimationFromTo.Call(Vec3(300, 300, 0), Vec3(900, 1700, 0));
    Advance(1.6f);
    for (const auto& coin : pickUp.coins) {
        EXPECT_NEAR(coin->GetPositionX(), 900, 1e-3);
        EXPECT_NEAR(coin->GetPositionY(), 1700, 1e-3);
        EXPECT_NEAR(coin->GetScaleX(), 0, 1e-6);
    }
}

}  // namespace
