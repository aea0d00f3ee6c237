/*
 * Sends rays, sweeps and overlap checks into small scenes and compares what they report with faces
 * worked out by hand. Many rays start at x = 0 and run along +x, so a face's x is also its
 * distance: a unit box centred at 3 is met at 2.5. After the filters by layer and trigger come
 * changes made by code: colliders that are moved, resized, switched off or destroyed must look
 * changed to the very next query, except for a deferred destroy, which waits for the frame's end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/engine/Runtime.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "tests/physics/PhysicsFixture.hpp"

using namespace Engine;
using namespace Physics;

namespace {

class QueryTest : public Testing::PhysicsFixture {
protected:
    // Distance equals x only for a ray that starts at x = 0 and runs along +x; the normal of the
    // face points back along it.
    void ExpectHitFaceAt(const RaycastHit& hit, const GameObject& object, float x) {
        EXPECT_EQ(hit.gameObject, &object);
        EXPECT_EQ(hit.collider, object.GetComponent<Collider>());
        EXPECT_NEAR(hit.point.x, x, 1e-3f);
        EXPECT_NEAR(hit.distance, x, 1e-3f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    }
};

// Along +x from the origin: a solid box on layer "Near", a trigger on "Cell", a solid box on "Far".
TEST_F(QueryTest, RayWithMaskHitsOnlyItsLayersAndHitsTriggers) {
    const int nearLayer = Layer("Near");
    const int cellLayer = Layer("Cell");
    const int farLayer = Layer("Far");
    const int emptyLayer = Layer("Empty");
    GameObject& nearBox = MakeBox("Near", {2, 0, 0}, Vec3(1), nearLayer);
    GameObject& cell = MakeBox("Cell", {4, 0, 0}, Vec3(1), cellLayer, true);
    GameObject& farBox = MakeBox("Far", {6, 0, 0}, Vec3(1), farLayer);

    struct Case {
        const char* what;
        LayerMask mask;
        QueryTriggers triggers;
        const GameObject* expected;
        float faceX;
    };
    // Each unit box is met half a unit before its centre: 2, 4 and 6 give 1.5, 3.5 and 5.5. The
    // boxes stand behind one another on the ray, so reaching a later one proves that the filter
    // let the ray pass the earlier ones.
    const Case cases[] = {
        {"everything", AllLayers, QueryTriggers::Collide, &nearBox, 1.5f},
        {"near only", Layers::MaskOf(nearLayer), QueryTriggers::Collide, &nearBox, 1.5f},
        {"the trigger's layer", Layers::MaskOf(cellLayer), QueryTriggers::Collide, &cell, 3.5f},
        {"far only, looking past both", Layers::MaskOf(farLayer), QueryTriggers::Collide, &farBox, 5.5f},
        {"cell and far, triggers ignored", Layers::MaskOf(cellLayer) | Layers::MaskOf(farLayer),
         QueryTriggers::Ignore, &farBox, 5.5f},
        {"a layer nobody is on", Layers::MaskOf(emptyLayer), QueryTriggers::Collide, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        // No case expects this value, so a miss that left the hit untouched would show in the
        // checks below.
        hit.distance = 42;
        const bool found = Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, c.mask, c.triggers);
        EXPECT_EQ(found, c.expected != nullptr);
        EXPECT_EQ(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 100, c.mask, c.triggers), found);
        if (c.expected) {
            ExpectHitFaceAt(hit, *c.expected, c.faceX);
        } else {
            // A miss clears the whole hit, so callers cannot read the figures of an earlier one.
            EXPECT_EQ(hit.point, Vec3(0));
            EXPECT_EQ(hit.normal, Vec3(0));
            EXPECT_EQ(hit.distance, 0);
            EXPECT_EQ(hit.collider, nullptr);
            EXPECT_EQ(hit.gameObject, nullptr);
        }
    }
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 1.4f)) << "too short to reach";
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 100)) << "no direction";
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {7, 0, 0}, 1.6f)) << "the direction's length does not matter";
}

// The colliders of one compound body answer for their own objects' layers.
TEST_F(QueryTest, CollidersOfOneBodyKeepTheirOwnLayers) {
    const int frontLayer = Layer("Front");
    const int backLayer = Layer("Back");
    GameObject& root = GameObject::Create("Body");
    root.GetTransform().SetPosition({5, 0, 0});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    body.isKinematic = true;
    GameObject& front = GameObject::Create("Front", &root);
    front.SetLayer(frontLayer);
    // Front sits at x = 5 - 1 = 4 with its face at 3.5; back is centred at 6 and met at 5.5.
    front.GetTransform().SetLocalPosition({-1, 0, 0});
    front.AddComponent<BoxCollider>();
    GameObject& back = GameObject::Create("Back", &root);
    back.SetLayer(backLayer);
    back.GetTransform().SetLocalPosition({1, 0, 0});
    back.AddComponent<SphereCollider>();

    RaycastHit hit;
    // Front is in the way but off the mask, so the filter has to work per collider, not per body.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 100, Layers::MaskOf(backLayer)));
    EXPECT_EQ(hit.gameObject, &back);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_EQ(hit.GetRigidbody(), &body);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.gameObject, &front);
    EXPECT_NEAR(hit.distance, 3.5f, 1e-3f);
}

TEST_F(QueryTest, CodeMovedCollidersAreHitAtTheirNewPlaceInTheSameFrame) {
    struct Case {
        const char* what;
        std::function<GameObject&(QueryTest&)> make;
        float faceWhenTripled;  // after the moved object's scale becomes 3
    };
    const Case cases[] = {
        {"static collider",
         [](QueryTest& t) -> GameObject& {
             return t.MakeBox("Static", {3, 0, 0});
         },
         1.5f},
        {"trigger",
         [](QueryTest& t) -> GameObject& {
             return t.MakeBox("Trigger", {3, 0, 0}, Vec3(1), 0, true);
         },
         1.5f},
        {"kinematic body",
         [](QueryTest& t) -> GameObject& {
             GameObject& box = t.MakeBox("Kinematic", {3, 0, 0});
             box.AddComponent<Rigidbody>().isKinematic = true;
             return box;
         },
         1.5f},
        {"static collider moved through its parent",
         [](QueryTest&) -> GameObject& {
             // The parent is returned, so the move and the scaling below reach the collider only
             // through the hierarchy. Scaled by 3, the child goes from 3 to 9 and its half size to
             // 1.5, hence 7.5.
             GameObject& parent = GameObject::Create("Parent");
             GameObject& box = GameObject::Create("Child", &parent);
             box.GetTransform().SetPosition({3, 0, 0});
             box.AddComponent<BoxCollider>();
             return parent;
         },
         7.5f},  // the child sits three times as far out, too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& moved = c.make(*this);
        // The frame lets the world take in the object where it was built, so the queries below
        // have to notice a change to something already known.
        Frame();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 10));
        EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

        // No frame follows the move: the next ray must already find the collider at z = 5.
        moved.GetTransform().Translate({0, 0, 5});
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 10)) << "gone from the old place";
        ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {1, 0, 0}, hit, 10));
        EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);

        moved.GetTransform().SetLocalScale(Vec3(3));
        ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {1, 0, 0}, hit, 10)) << "scaled with its object";
        EXPECT_NEAR(hit.distance, c.faceWhenTripled, 1e-3f);
        DestroyImmediate(moved);
    }
}

TEST_F(QueryTest, ChangedColliderFieldsReachQueriesAtOnce) {
    GameObject& box = MakeBox("Box", {3, 0, 0});
    auto& collider = *box.GetComponent<BoxCollider>();
    RaycastHit hit;

    // The field is assigned directly, with no call to announce it, so the query itself has to pick
    // up the change. Half of 3 is 1.5, which puts the face at 3 - 1.5.
    collider.size = {3, 1, 1};
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-3f);

    collider.center = {0, 0, 4};
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}));
    collider.center = Vec3(0);

    collider.SetTrigger(true);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 10, AllLayers, QueryTriggers::Ignore));
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, 10));
}

TEST_F(QueryTest, InactiveDisabledAndDestroyedCollidersAreGoneFromRays) {
    struct Case {
        const char* what;
        std::function<void(QueryTest&, GameObject&)> remove;
        std::function<void(GameObject&)> restore;  // none when it cannot come back
    };
    const Case cases[] = {
        {"object deactivated", [](QueryTest&, GameObject& o) { o.SetActive(false); },
         [](GameObject& o) { o.SetActive(true); }},
        {"parent deactivated", [](QueryTest&, GameObject& o) { o.GetParent()->SetActive(false); },
         [](GameObject& o) { o.GetParent()->SetActive(true); }},
        {"collider disabled",
         [](QueryTest&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(true); }},
        {"destroyed at the end of the frame",
         [](QueryTest& t, GameObject& o) {
             // Destroy only marks the object, so the ray still hits inside this callback; the
             // frame then carries out the removal.
             Destroy(o);
             EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10)) << "still there until the frame ends";
             t.Frame();
         },
         nullptr},
        {"destroyed at once", [](QueryTest&, GameObject& o) { DestroyImmediate(o); }, nullptr},
        {"collider destroyed at once",
         [](QueryTest&, GameObject& o) { DestroyImmediate(*o.GetComponent<Collider>()); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& parent = GameObject::Create("Parent");
        GameObject& body = MakeBox("Body", {3, 0, 0});
        body.SetParent(&parent);
        // Without gravity the body stays on the ray's line through the frames played below.
        body.AddComponent<Rigidbody>().useGravity = false;
        Frame();
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10));

        c.remove(*this, body);
        EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10));
        Frame();
        // An empty function tests false, so the cases that destroy something skip the restoring.
        if (c.restore) {
            c.restore(body);
            EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10)) << "back once restored";
        }
        DestroyImmediate(parent);
    }
    // Each case has destroyed its parent with everything below it, so a count above zero would
    // mean that the world kept a body or collider of a removed object.
    EXPECT_EQ(GetWorld().GetBodyCount(), 0);
    EXPECT_EQ(GetWorld().GetColliderCount(), 0);
}

TEST_F(QueryTest, OverlapCapsuleFindsTouchingCollidersOfItsMask) {
    const int cellLayer = Layer("Cell");
    MakeGround();
    GameObject& cellA = MakeBox("CellA", {0, 0.5f, 0}, Vec3(1), cellLayer, true);
    GameObject& cellB = MakeBox("CellB", {1.2f, 0.5f, 0}, Vec3(1), cellLayer, true);
    MakeBox("FarCell", {5, 0.5f, 0}, Vec3(1), cellLayer, true);

    std::vector<Collider*> found{nullptr, nullptr, nullptr, nullptr};  // cleared by the query
    // The capsule lies along x at height 1 with radius 0.3, from -0.3 to 1.5, and dips to 0.7,
    // into both cells, whose tops are at 1. The far cell starts at 4.5.
    const int count =
        Physics::OverlapCapsule({0, 1, 0}, {1.2f, 1, 0}, 0.3f, found, Layers::MaskOf(cellLayer));
    ASSERT_EQ(count, 2);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(std::find(found.begin(), found.end(), cellA.GetComponent<Collider>()), found.end());
    EXPECT_NE(std::find(found.begin(), found.end(), cellB.GetComponent<Collider>()), found.end());

    EXPECT_EQ(Physics::OverlapCapsule({0, 1, 0}, {1.2f, 1, 0}, 0.3f, found, Layers::MaskOf(cellLayer),
                                      QueryTriggers::Ignore),
              0);
    // Upright, the capsule reaches from -0.1 to 2.3: it touches the ground at 0 and cell A, but
    // its side at x = 0.3 stays short of cell B at 0.7.
    EXPECT_EQ(Physics::OverlapCapsule({0, 0.2f, 0}, {0, 2, 0}, 0.3f, found), 2) << "ground and cell A";
    EXPECT_EQ(Physics::OverlapSphere({3, 3, 0}, 0.5f, found), 0);
}

TEST_F(QueryTest, SweepsStopAtTheFirstColliderOfTheirMask) {
    const int wallLayer = Layer("Wall");
    MakeBox("Post", {3, 0, 0}, {1, 1, 1});
    GameObject& wall = MakeBox("Wall", {6, 0, 0}, {1, 4, 4}, wallLayer);

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, hit));
    // The sphere's centre stops its radius short of the face at 2.5, so the distance is 2.0 while
    // the contact point is on the face itself.
    EXPECT_NEAR(hit.distance, 2.0f, 0.02f);
    EXPECT_NEAR(hit.point.x, 2.5f, 0.02f);
    EXPECT_NEAR(hit.normal.x, -1, 0.02f);

    // The second argument holds half sizes: the box is a unit wide and its centre stops 0.5 before
    // the wall's face at 5.5. At height 1.2 it also clears the post.
    ASSERT_TRUE(Physics::BoxCast({0, 1.2f, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, hit, Math::Identity(), 20,
                                 Layers::MaskOf(wallLayer)));
    EXPECT_EQ(hit.gameObject, &wall);
    EXPECT_NEAR(hit.distance, 5.0f, 0.02f);
    // Turned 45 degrees, the box reaches further ahead and meets the wall sooner.
    ASSERT_TRUE(Physics::BoxCast({0, 1.2f, 0}, {0.5f, 0.5f, 0.5f}, {1, 0, 0}, hit,
                                 Math::AngleAxis(45, Math::Up), 20, Layers::MaskOf(wallLayer)));
    // The half diagonal, the square root of 0.5 or about 0.71, now points ahead, so the box stops
    // at about 4.79.
    EXPECT_NEAR(hit.distance, 5.5f - std::sqrt(0.5f), 0.02f);
    EXPECT_FALSE(Physics::SphereCast({0, 5, 0}, 0.5f, {1, 0, 0}, hit, 20));
}

}  // namespace
