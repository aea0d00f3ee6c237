/*
 * Scrolls a strip of three pieces and compares their local x positions with values worked out by
 * hand. MakeStrip fills in the component's fields before FinishBuild, and each test then steps
 * frames and reads the result through Xs. Two lists are in play: the component's moveables, read
 * in their current order, and the fixture's pieces, which keeps the order of creation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/utils/ReusableMovingBackground2D.hpp"
#include "tests/support/RuntimeFixture.hpp"

using Pellum::Utils::ReusableMovingBackground2D;
using Direction = ReusableMovingBackground2D::Direction;
using Engine::GameObject;

namespace {

// Three pieces 10 wide at x = 0, 10, 20 (authored out of order) under one strip object.
class BackgroundTest : public Testing::RuntimeFixture {
public:
    // This cap has to stay above the longest frame used, 1 second, or a step would be cut short
    // and the expected positions would not match.
    BackgroundTest() { runtime.GetTime().maximumDeltaTime = 10; }  // whole-second frames
    ReusableMovingBackground2D& MakeStrip(Direction direction, float speed) {
        GameObject& strip = GameObject::Build("Strip");
        // The strip stands away from the origin so that local and world x differ by 100.
        strip.GetTransform().SetPosition({100, 5, 0});
        // In creation order pieces[0] starts at x = 10, pieces[1] at 0 and pieces[2] at 20.
        for (float x : {10.0f, 0.0f, 20.0f}) {
            GameObject& piece = GameObject::Build("Piece" + std::to_string(static_cast<int>(x)), &strip);
            piece.GetTransform().SetLocalPosition({x, 1, 0});
            pieces.push_back(&piece);
        }
        auto& background = strip.AddComponent<ReusableMovingBackground2D>();
        background.length = 10;
        background.speed = speed;
        background.direction = direction;
        for (GameObject* piece : pieces) background.objects.emplace_back(piece);
        strip.FinishBuild();
        return background;
    }
    std::vector<float> Xs(const ReusableMovingBackground2D& background) const {
        std::vector<float> xs;
        for (const auto& piece : background.moveables)
            xs.push_back(piece->GetTransform().GetLocalPosition().x);
        return xs;
    }
    // A size mismatch ends this helper before the loop can index past the shorter list.
    static void ExpectXs(const std::vector<float>& expected, const std::vector<float>& actual) {
        ASSERT_EQ(expected.size(), actual.size());
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(expected[i], actual[i], 1e-3f) << i;
    }

    std::vector<GameObject*> pieces;
};

TEST_F(BackgroundTest, APiecePassingTheThresholdJumpsBehindTheLast) {
    ReusableMovingBackground2D& background = MakeStrip(Direction::Left, 6);
    EXPECT_FLOAT_EQ(background.GetThresholdPositionX(), -10);

    Frame(1);  // -6, 4, 14: nothing passed yet
    ExpectXs({-6, 4, 14}, Xs(background));
    Frame(1);  // -12 passes -10 and goes to 8 + 10
    ExpectXs({-2, 8, 18}, Xs(background));
    // pieces[1] is the one that started at 0, so the leftmost piece is now last in the list.
    EXPECT_EQ(background.moveables.back().Get(), pieces[1]);
}

TEST_F(BackgroundTest, ALongFrameRecyclesSeveralPieces) {
    ReusableMovingBackground2D& background = MakeStrip(Direction::Left, 50);
    // A fifth recycle would give 0, 10, 20, so a piece lying exactly on the threshold of -10
    // stays.
    Frame(1);  // -50, -40, -30 → four recycles, ending at -10, 0, 10
    ExpectXs({-10, 0, 10}, Xs(background));
}

TEST_F(BackgroundTest, ScrollingRightRecyclesTheLastPieceToTheFront) {
    ReusableMovingBackground2D& background = MakeStrip(Direction::Right, 12);
    EXPECT_FLOAT_EQ(background.GetThresholdPositionX(), 30);
    Frame(1);  // 12, 22, 32 → 32 goes to 12 - 10
    ExpectXs({2, 12, 22}, Xs(background));
}

TEST_F(BackgroundTest, ResetPutsEveryPieceBackWhereItStarted) {
    ReusableMovingBackground2D& background = MakeStrip(Direction::Left, 7);
    // Five seconds at speed 7 scroll 35 units, which recycles each piece once.
    Advance(5);
    background.ResetBackground();
    ExpectXs({0, 10, 20}, Xs(background));
    for (GameObject* piece : pieces) EXPECT_FLOAT_EQ(piece->GetTransform().GetLocalPosition().y, 1);
}

TEST_F(BackgroundTest, AThresholdMarkerIsReadEveryTime) {
    // With a speed of 0 only the marker can make a piece recycle.
    ReusableMovingBackground2D& background = MakeStrip(Direction::Left, 0);
    GameObject& marker = GameObject::Create("Marker");
    marker.GetTransform().SetPosition({95, 0, 0});  // x = -5 in the strip's space
    background.SetThresholdPoint(&marker);
    background.SetIsUseThresholdPoint(true);
    EXPECT_FLOAT_EQ(background.GetThresholdPositionX(), -5);
    marker.GetTransform().SetPosition({101, 0, 0});
    EXPECT_FLOAT_EQ(background.GetThresholdPositionX(), 1);

    Frame();  // the first piece at 0 is now behind the marker
    ExpectXs({10, 20, 30}, Xs(background));
}

TEST_F(BackgroundTest, ALengthOfZeroNeverRecyclesInsteadOfLoopingForever) {
    ReusableMovingBackground2D& background = MakeStrip(Direction::Left, 20);
    background.length = 0;
    Frame(1);
    // Without a length the pieces only slide 20 units left.
    ExpectXs({-20, -10, 0}, Xs(background));
}

}  // namespace
