// The coins and the floating amount of each bite of the player's side.
#include <gtest/gtest.h>

#include "framework/pool/PoolsManager.hpp"
#include "game/economy/RewardInfo.hpp"
#include "tests/race/RaceFixture.hpp"

using Engine::Vec3;
using Pellum::Pool::PoolsManager;
using Vossary::Animal;
using Vossary::RewardInfo;

namespace {

// Both animals are placed before StartRace, one at z = -3 and one at z = 3, so each test begins in
// a running race with one animal on each side.
class RewardTest : public Testing::RaceFixture {
public:
    RewardTest() {
        player = &PlaceAnimal(Vec3(1, 0, -3));
        enemy = &PlaceAnimal(Vec3(1, 0, 3));
        StartRace();
    }

    static int Coins() { return Vossary::CoinsManager::GetInstance()->GetCoinsCount(); }
    static std::vector<RewardInfo*> Shown() { return PoolsManager::GetActiveElements<RewardInfo>(); }
    static const std::string& TextOf(const RewardInfo& info) { return info.text->GetText(); }
    static float AlphaOf(const RewardInfo& info) { return info.text->GetAlpha(); }

    Animal* player = nullptr;
    Animal* enemy = nullptr;
};

TEST_F(RewardTest, APlayersBitePaysSilentlyAndShowsTheAmountAtTheHead) {
    Testing::EventRecorder events;
    player->InvokeFoodEatEvent(3);
    // Three pieces at RewardPerPiece coins each; the label "15$" below fixes that rate at 5.
    EXPECT_EQ(Coins(), 3 * Testing::RewardPerPiece);
    EXPECT_EQ(Vossary::CoinsManager::GetInstance()->GetCoinsCountOnLevel(), 3 * Testing::RewardPerPiece);
    // The total has already changed here, but the payment raises no CoinsCountChanged, so a
    // listener cannot rely on that event to learn of a bite's coins.
    EXPECT_EQ(events.Count("CoinsCountChanged"), 0);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(TextOf(*shown[0]), "15$");
    const Vec3 at = shown[0]->GetPosition();
    const Vec3 head = player->GetHeadPosition();
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(at[axis], head[axis], 1e-5f);
}

TEST_F(RewardTest, EveryBiteShowsItsOwnAmountAndNothingIsNothing) {
    player->InvokeFoodEatEvent(1);
    // A bite of zero pieces still takes a label of its own from the pool, while the coins stay at
    // the 5 of the first bite.
    player->InvokeFoodEatEvent(0);
    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(TextOf(*shown[0]), "5$");
    EXPECT_EQ(TextOf(*shown[1]), "0$");
    EXPECT_EQ(Coins(), Testing::RewardPerPiece);
}

TEST_F(RewardTest, AnEnemysBitePaysNothingAndShowsNothing) {
    enemy->InvokeFoodEatEvent(4);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(RewardTest, TheAmountRisesStaysOpaqueUntilItsLastFifthOfASecondThenGoes) {
    player->InvokeFoodEatEvent(1);
    RewardInfo& info = *Shown().at(0);
    const float end = Testing::RewardMoveTime;
    // Stops 0.02 s before the fade begins, so alpha must still be exactly 1. The next two advances
    // reach the middle of the fade and then 0.03 s past the end of the rise.
    Advance(end - RewardInfo::FadeTime - 0.02f);
    EXPECT_EQ(AlphaOf(info), 1);
    EXPECT_GT(info.holder->GetAnchoredPositionY(), 0);
    Advance(RewardInfo::FadeTime / 2);
    EXPECT_LT(AlphaOf(info), 1);
    EXPECT_GT(AlphaOf(info), 0);
    Advance(RewardInfo::FadeTime / 2 + 0.05f);
    EXPECT_TRUE(Shown().empty());
    // The reference stays usable after the label has left the active elements, because the pooled
    // object is switched off and not destroyed.
    EXPECT_FALSE(info.GetGameObject().IsActiveSelf());
}

TEST_F(RewardTest, ARiseShorterThanTheFadeFadesFromItsStartAndStillEndsOnTime) {
    player->InvokeFoodEatEvent(1);
    RewardInfo& info = *Shown().at(0);
    const float shortRise = 0.1f;
    info.moveTime = shortRise;
    // The bite has already started an animation with the old moveTime, so that one is killed
    // before Animate builds the short one.
    info.holder->KillSequences();
    info.Animate();
    // At 0.05 s of a 0.1 s rise the fade must be under way already; the second advance brings the
    // total to 0.15 s, past the end.
    Advance(shortRise / 2);
    EXPECT_LT(AlphaOf(info), 1);
    Advance(shortRise);
    EXPECT_TRUE(Shown().empty());

    player->InvokeFoodEatEvent(1);  // reused with its alpha and height back at the start
    RewardInfo& again = *Shown().at(0);
    EXPECT_EQ(AlphaOf(again), 1);
    EXPECT_EQ(again.holder->GetAnchoredPositionY(), 0);
    EXPECT_FALSE(HasErrors());
}

}  // namespace
