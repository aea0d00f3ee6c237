/*
 * Checks polygon colliders and their bodies in the x-y plane: filled outlines, falling and
 * resting, and the handling of path indexes. A cup with a notch is both the target for downward
 * rays and the vessel for a falling block, so a collider that filled the notch would fail both
 * tests. Several checks read state straight after a setter, with no step between.
 */
#include <gtest/gtest.h>

#include "platform/engine/Runtime.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "tests/physics/PhysicsFixture.hpp"

using namespace Engine;
using namespace Physics;

namespace {

class PlanarTest : public Testing::PhysicsFixture {
protected:
    // A U-shaped cup, 3 wide and 3 high, with a notch from x = 1 to 2 down to y = 1.
    PolygonCollider2D& MakeCup(bool clockwise) {
        GameObject& cup = GameObject::Create("Cup");
        auto& polygon = cup.AddComponent<PolygonCollider2D>();
        std::vector<Vec2> outline{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
        // The points run counter-clockwise as listed; reversing them describes the same cup with
        // the other winding.
        if (clockwise) std::reverse(outline.begin(), outline.end());
        polygon.SetPathCount(1);
        polygon.SetPath(0, outline);
        return polygon;
    }
};

TEST_F(PlanarTest, ConcaveOutlinesAreFilledExactly) {
    for (const bool clockwise : {false, true}) {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        PolygonCollider2D& cup = MakeCup(clockwise);
        EXPECT_EQ(cup.GetTotalPointCount(), 8);
        struct Case {
            float x;
            float floorY;
        };
        // The arms top out at 3 and the notch floor is at 1, so the middle ray travels 10 - 1 = 9;
        // a convex hull would stop it at 3.
        for (const Case& c : {Case{0.5f, 3}, Case{1.5f, 1}, Case{2.5f, 3}}) {
            SCOPED_TRACE(c.x);
            RaycastHit2D hit;
            ASSERT_TRUE(Physics::Raycast2D({c.x, 10}, {0, -1}, hit));
            EXPECT_NEAR(hit.point.y, c.floorY, 0.01f);
            EXPECT_NEAR(hit.distance, 10 - c.floorY, 0.01f);
            EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
            EXPECT_EQ(hit.collider, &cup);
        }
        EXPECT_FALSE(Physics::Raycast({1.5f, 10, 0}, {0, -1, 0}, 20)) << "3-D rays do not meet 2-D colliders";
        DestroyImmediate(cup.GetGameObject());
    }
}

TEST_F(PlanarTest, BodiesFallIntoTheCupWhateverTheirDepth) {
    MakeCup(false);
    GameObject& block = GameObject::Create("Block");
    block.GetTransform().SetPosition({1.5f, 6, 5});  // depth does not matter in the plane
    auto& square = block.AddComponent<PolygonCollider2D>();
    // The block is 0.8 wide in a notch of 1, with 0.1 to spare on each side, and rests with its
    // centre at 1 + 0.4 = 1.4.
    square.paths = {{{-0.4f, -0.4f}, {0.4f, -0.4f}, {0.4f, 0.4f}, {-0.4f, 0.4f}}};
    Rigidbody2D& body = block.AddComponent<Rigidbody2D>();
    body.constraints = RigidbodyConstraints2D::FreezeRotation;

    Advance(3.0f);

    const Vec3 rest = block.GetTransform().GetPosition();
    EXPECT_NEAR(rest.x, 1.5f, 0.02f);
    EXPECT_NEAR(rest.y, 1.4f, 0.03f);
    EXPECT_EQ(rest.z, 5);
    EXPECT_NEAR(block.GetTransform().GetUp().y, 1, 1e-4f);
    EXPECT_EQ(square.GetAttachedRigidbody(), &body);

    body.SetVelocity({0, 4});
    body.SetAngularVelocity(90);
    EXPECT_NEAR(body.GetVelocity().y, 4, 1e-5f);
    EXPECT_EQ(body.GetAngularVelocity(), 0) << "rotation is frozen";
    // Once the freeze is lifted the same call takes effect, with no step needed in between.
    body.constraints = RigidbodyConstraints2D::None;
    body.SetAngularVelocity(90);
    EXPECT_NEAR(body.GetAngularVelocity(), 90, 1e-3f);
}

TEST_F(PlanarTest, PathsGrowShrinkAndIgnoreBadIndexes) {
    GameObject& object = GameObject::Create("Shape");
    auto& polygon = object.AddComponent<PolygonCollider2D>();
    polygon.SetPathCount(2);
    polygon.SetPath(1, {{0, 0}, {1, 0}, {0, 1}});
    // An index past the count is dropped and does not grow the list, as the count of 2 shows.
    polygon.SetPath(5, {{0, 0}});
    EXPECT_EQ(polygon.GetPathCount(), 2);
    EXPECT_TRUE(polygon.GetPath(0).empty());
    EXPECT_EQ(polygon.GetPath(1).size(), 3u);
    EXPECT_TRUE(polygon.GetPath(-1).empty());
    // A negative count acts as zero and clears the paths; the ray below would have crossed the
    // triangle at x = 0.2.
    polygon.SetPathCount(-3);
    EXPECT_EQ(polygon.GetPathCount(), 0);
    RaycastHit2D hit;
    EXPECT_FALSE(Physics::Raycast2D({0.2f, 5}, {0, -1}, hit));
}

}  // namespace
