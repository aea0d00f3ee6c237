/*
 * Checks which body carries a collider when the two sit on different objects of a hierarchy, and
 * that collisions, rays and transforms agree about it. The scenes attach colliders to children,
 * shift one from its body or change the hierarchy, then let things fall. Falling tells a carried
 * collider from a static one, and rays confirm that the physics world has the shape where its
 * transform says.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/Runtime.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "tests/physics/PhysicsFixture.hpp"

using namespace Engine;
using namespace Physics;

namespace {

class CompoundTest : public Testing::PhysicsFixture {};

TEST_F(CompoundTest, CollidersOnChildrenMoveAsOneBody) {
    MakeGround();
    GameObject& root = GameObject::Create("Body");
    root.GetTransform().SetPosition({0, 3, 0});
    Rigidbody& body = root.AddComponent<Rigidbody>();
    // The root has no collider of its own, so the fall can only be stopped by the boxes on its
    // children.
    for (const float x : {-1.0f, 1.0f}) {
        GameObject& side = GameObject::Create("Side", &root);
        side.GetTransform().SetLocalPosition({x, 0, 0});
        side.AddComponent<BoxCollider>();
    }

    Advance(3.0f);

    EXPECT_NEAR(root.GetTransform().GetPosition().y, 0.5f, 0.02f) << "both boxes stand on the ground";
    EXPECT_NEAR(root.GetTransform().GetUp().y, 1, 1e-4f);
    for (const auto& side : root.GetChildren()) {
        EXPECT_EQ(side->GetComponent<Collider>()->GetAttachedRigidbody(), &body);
        EXPECT_EQ(std::abs(side->GetTransform().GetLocalPosition().x), 1) << "children keep their place";
    }
}

TEST_F(CompoundTest, ALoneColliderOffsetFromItsBodyLandsWhereItIs) {
    MakeGround();
    Rigidbody& ball = MakeSphereBody("Ball", {0, 3, 0});
    ball.GetGameObject().GetComponent<SphereCollider>()->center = {0, 1, 0};

    Advance(3.0f);

    // The sphere's centre rests at its radius, 0.5, which puts the body a unit lower, at -0.5,
    // inside the ground where it has no shape of its own.
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, -0.5f, 0.02f)
        << "the sphere, a unit above, rests on the ground";
    RaycastHit hit;
    // At height 0.5 the ray runs through the sphere's centre and meets its side at x = -0.5, which
    // is 4.5 from the start.
    ASSERT_TRUE(Physics::Raycast({-5, 0.5f, 0}, {1, 0, 0}, hit, 10));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
}

// A collider rides the nearest enabled body above it, and is static when there is none.
TEST_F(CompoundTest, CollidersFollowBodiesComingAndGoing) {
    struct Case {
        const char* what;
        std::function<void(GameObject& root, GameObject& child)> change;
        const char* carrier;  // the object whose body carries the child's collider, if any
    };
    const Case cases[] = {
        {"body on the root", [](GameObject&, GameObject&) {}, "Root"},
        {"body component disabled",
         [](GameObject& r, GameObject&) { r.GetComponent<Rigidbody>()->SetEnabled(false); }, nullptr},
        {"body component destroyed",
         [](GameObject& r, GameObject&) { DestroyImmediate(*r.GetComponent<Rigidbody>()); }, nullptr},
        {"body disabled and enabled again",
         [](GameObject& r, GameObject&) {
             r.GetComponent<Rigidbody>()->SetEnabled(false);
             r.GetComponent<Rigidbody>()->SetEnabled(true);
         },
         "Root"},
        // Kinematic, it still moves with its parent, which falls.
        {"a kinematic body on the child takes it over",
         [](GameObject&, GameObject& c) { c.AddComponent<Rigidbody>().isKinematic = true; }, "Child"},
        {"moved under another body",
         [](GameObject& r, GameObject& c) {
             GameObject& other = GameObject::Create("Other", &r);
             other.AddComponent<Rigidbody>();
             c.SetParent(&other);
         },
         "Other"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& root = GameObject::Create("Root");
        root.GetTransform().SetPosition({0, 10, 0});
        GameObject& child = MakeBox("Child", {0, 10, 0});
        child.SetParent(&root);
        root.AddComponent<Rigidbody>();
        // The change comes before any step has run, so the first step already sees the new
        // arrangement.
        c.change(root, child);

        Advance(0.5f);

        Rigidbody* carrier = child.GetComponent<Collider>()->GetAttachedRigidbody();
        EXPECT_EQ(carrier ? carrier->GetGameObject().GetName() : "none", c.carrier ? c.carrier : "none");
        // A carried child falls about 0.5 · 9.81 · 0.25 = 1.2 in the half second, while a static
        // one stays at 10.
        const float fallen = 10 - child.GetTransform().GetPosition().y;
        if (c.carrier) {
            EXPECT_GT(fallen, 0.5f);
        } else {
            EXPECT_NEAR(fallen, 0, 1e-4f);
        }
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({-5, child.GetTransform().GetPosition().y, 0}, {1, 0, 0}, hit, 10));
        EXPECT_EQ(hit.gameObject, &child);
        DestroyImmediate(root);
    }
}

TEST_F(CompoundTest, TriggersOnBodiesPushNothingAndRideAlong) {
    MakeGround();
    MakeBox("Zone", {0, 2, 0}, {4, 1, 4}, 0, true);
    Rigidbody& ball = MakeSphereBody("Ball", {0, 5, 0});
    // If the sensor were solid, its half size of 1.5 would hold the ball at 1.5 instead of 0.5.
    GameObject& sensor = MakeBox("Sensor", {0, 5, 0}, Vec3(3), 0, true);
    sensor.SetParent(&ball.GetGameObject());

    Advance(3.0f);

    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.05f) << "fell through the trigger zone, and was "
                                                                     "not held up by its own wide sensor";
    RaycastHit hit;
    // The fallen sensor reaches up to y = 2 and the zone down to 1.5, so at 1.8 the ray can meet
    // both; the zone's face at x = -2 comes before the sensor's at -1.5.
    ASSERT_TRUE(Physics::Raycast({-5, 1.8f, 0}, {1, 0, 0}, hit, 10, AllLayers));
    EXPECT_EQ(hit.gameObject->GetName(), "Zone");
    // At 0.2 the ray is below the zone and meets the sensor's face at -1.5 before the ball.
    ASSERT_TRUE(Physics::Raycast({-5, 0.2f, 0}, {1, 0, 0}, hit, 10));
    EXPECT_EQ(hit.gameObject, &sensor) << "the sensor came down with the ball";
    EXPECT_EQ(sensor.GetComponent<Collider>()->GetAttachedRigidbody(), &ball);
}

}  // namespace
