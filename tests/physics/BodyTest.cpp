/*
 * Plays short scenes in which bodies are pushed, dropped or shot at each other, lets simulated
 * time pass, then checks where they stand, how fast they move and whether they sleep. Expected
 * figures are worked out by hand, with tolerances for step error and contact slack. A test that
 * loops over cases builds a fresh scene for each and destroys it at the end, because the cases
 * share one runtime and leftovers would collide with the next scene. Pushes that must last are
 * registered as step callbacks.
 */
#include <gtest/gtest.h>

#include "platform/engine/Runtime.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "tests/physics/PhysicsFixture.hpp"

using namespace Engine;
using namespace Physics;

namespace {

class BodyTest : public Testing::PhysicsFixture {};

TEST_F(BodyTest, ConstantBodyFrameForceMovesDragFreeBodyByHalfAccelerationTimesTimeSquared) {
    struct Case {
        const char* what;
        bool kinematic;
        float expectedAcceleration;  // F/m along the body's forward axis
    };
    // The force points along the body's own z axis, so it moves the body along the world's x only
    // if it is applied in the body's frame. For the dynamic case 6 / 3 gives the acceleration of
    // 2.
    const Vec3 force{0, 0, 6};
    const float mass = 3;
    for (const Case& c : {Case{"dynamic", false, 2.0f}, Case{"kinematic", true, 0.0f}}) {
        SCOPED_TRACE(c.what);
        Rigidbody& body = MakeSphereBody("Body", {1, 2, 3});
        body.mass = mass;
        body.drag = 0;
        body.angularDrag = 0;
        body.useGravity = false;
        body.SetKinematic(c.kinematic);
        // Turned a quarter about y: the body's forward is the world's +x.
        body.GetTransform().SetRotation(Math::AngleAxis(90, Math::Up));
        auto& driver = OnEveryStep([&] { body.AddRelativeForce(force); });

        Advance(1.0f);

        // The probe counts the steps that really ran, so the expected distance rests on the time
        // simulated and not on the second asked for.
        const int steps = driver.GetComponent<Testing::FixedStepProbe>()->steps;
        const float t = static_cast<float>(steps) * runtime.GetTime().fixedDeltaTime;
        ASSERT_NEAR(t, 1.0f, 1e-4f);
        // With t = 1 the dynamic body should have moved 2 · 1 · 1 / 2 = 1; the kinematic one
        // expects 0, since forces do not move it.
        const float expected = c.expectedAcceleration * t * t / 2;
        // Stepping is semi-implicit Euler: it runs ahead by a·t·dt/2 at most.
        const float tolerance = c.expectedAcceleration * t * runtime.GetTime().fixedDeltaTime / 2 + 1e-4f;
        const Vec3 moved = body.GetTransform().GetPosition() - Vec3(1, 2, 3);
        EXPECT_NEAR(moved.x, expected, tolerance);
        EXPECT_NEAR(moved.y, 0, 1e-4f);
        EXPECT_NEAR(moved.z, 0, 1e-4f);
        // Both must go before the next case: the driver's callback holds a reference to this body
        // and would push it after its destruction if another step ran.
        DestroyImmediate(body.GetGameObject());
        DestroyImmediate(driver);
    }
}

TEST_F(BodyTest, ForceModesChangeVelocityOverOneStepOrAtOnce) {
    struct Case {
        ForceMode mode;
        float expectedSpeed;  // after one call with 10 on a body of mass 4, fixed step 0.02
    };
    // Force and Acceleration act over one step of 0.02, Impulse and VelocityChange act whole;
    // Force and Impulse also divide by the mass. So 10 gives 0.05, 0.2, 2.5 and 10.
    for (const Case& c : {Case{ForceMode::Force, 10 * 0.02f / 4}, Case{ForceMode::Acceleration, 10 * 0.02f},
                          Case{ForceMode::Impulse, 10.0f / 4}, Case{ForceMode::VelocityChange, 10.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Rigidbody& body = MakeSphereBody("Body", {0, 5, 0});
        body.mass = 4;
        body.useGravity = false;
        body.AddForce({10, 0, 0}, c.mode);
        // No step is played in between, so the call itself must already show in the velocity.
        EXPECT_NEAR(body.GetVelocity().x, c.expectedSpeed, 1e-5f);
        body.AddTorque({0, 1, 0}, c.mode);
        EXPECT_GT(body.GetAngularVelocity().y, 0);
        DestroyImmediate(body.GetGameObject());
    }
}

TEST_F(BodyTest, GravityPullsDynamicBodiesOntoTheGroundAndPosesComeBack) {
    MakeGround();
    Rigidbody& ball = MakeSphereBody("Ball", {0, 3, 0}, 0.5f);
    Rigidbody& held = MakeSphereBody("Held", {3, 3, 0}, 0.5f);
    held.SetKinematic(true);
    EXPECT_EQ(Physics::GetGravity(), Vec3(0, -9.81f, 0));

    Advance(2.0f);

    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 0.5f, 0.05f);
    EXPECT_EQ(held.GetTransform().GetPosition(), Vec3(3, 3, 0));

    held.SetKinematic(false);
    Advance(2.0f);
    EXPECT_NEAR(held.GetTransform().GetPosition().y, 0.5f, 0.05f);
}

TEST_F(BodyTest, FrozenAxesSurviveACollision) {
    struct Case {
        const char* what;
        unsigned constraints;
        bool staysUpright;
    };
    using C = RigidbodyConstraints;
    for (const Case& c : {Case{"x and z rotation frozen", C::FreezeRotationX | C::FreezeRotationZ, true},
                          Case{"free (the hit does tip it)", C::None, false}}) {
        SCOPED_TRACE(c.what);
        Engine::GameObject& ground = MakeGround();
        Engine::GameObject& boxObject = MakeBox("Box", {0, 0.5f, 0}, {0.6f, 1, 0.6f});
        Rigidbody& box = boxObject.AddComponent<Rigidbody>();
        box.constraints = c.constraints;
        // The ball hits at 0.9, well above the box's centre at 0.5, which tips the box unless its
        // x and z rotation are frozen.
        Rigidbody& ball = MakeSphereBody("Ball", {-3, 0.9f, 0.1f}, 0.2f);
        ball.mass = 5;
        ball.useGravity = false;
        ball.SetVelocity({15, 0, 0});

        Advance(0.5f);

        const Vec3 up = boxObject.GetTransform().GetUp();
        // Without proof of a hit, the upright check would pass on a box nothing had touched.
        EXPECT_GT(boxObject.GetTransform().GetPosition().x, 0.05f) << "the ball hit the box";
        if (c.staysUpright) {
            EXPECT_NEAR(up.y, 1.0f, 1e-4f);
        } else {
            EXPECT_LT(up.y, 0.99f);
        }
        for (GameObject* object : {&ground, &boxObject, &ball.GetGameObject()}) DestroyImmediate(*object);
    }
}

TEST_F(BodyTest, FrozenPositionAxisHoldsAgainstGravity) {
    Rigidbody& body = MakeSphereBody("Body", {0, 4, 0});
    body.constraints = RigidbodyConstraints::FreezePositionY;
    body.SetVelocity({1, 3, 0});
    Advance(1.0f);
    EXPECT_FLOAT_EQ(body.GetTransform().GetPosition().y, 4);
    EXPECT_GT(body.GetTransform().GetPosition().x, 0.9f);
}

TEST_F(BodyTest, TwoBodiesDoNotPassThroughEachOther) {
    struct Case {
        const char* what;
        CollisionDetectionMode mode;
        float radius;
        // At 0.02 a step the slow ball covers 0.1, but the fast one covers 3, more than the 2 to
        // the plank, so a check of end positions alone would miss it.
        float speed;
    };
    for (const Case& c :
         {Case{"discrete at walking speed", CollisionDetectionMode::Discrete, 0.5f, 5},
          Case{"continuous, fast and small", CollisionDetectionMode::Continuous, 0.1f, 150}}) {
        SCOPED_TRACE(c.what);
        // A thin plank body stands in the way of a ball shot at it.
        Engine::GameObject& plankObject = MakeBox("Plank", {0, 5, 0}, {0.1f, 4, 4});
        Rigidbody& plank = plankObject.AddComponent<Rigidbody>();
        plank.mass = 50;
        plank.useGravity = false;
        Rigidbody& ball = MakeSphereBody("Ball", {-2, 5, 0}, c.radius);
        ball.useGravity = false;
        ball.SetCollisionDetectionMode(c.mode);
        ball.SetVelocity({c.speed, 0, 0});

        for (int frame = 0; frame < 30; ++frame) {
            Frame(0.02f);
            const float gap =
                plankObject.GetTransform().GetPosition().x - ball.GetTransform().GetPosition().x;
            // The least gap is half the plank plus the radius, less 0.1 for contact overlap: 0.45
            // and 0.05. It is checked each frame, because a ball that got through would turn the
            // gap negative.
            ASSERT_GT(gap, 0.05f + c.radius - 0.1f) << "frame " << frame;
        }
        EXPECT_GT(plankObject.GetTransform().GetPosition().x, 0) << "the plank was pushed";
        DestroyImmediate(plankObject);
        DestroyImmediate(ball.GetGameObject());
    }
}

TEST_F(BodyTest, BodiesStayAwakeWhilePushedAndSleepWhenLeftAlone) {
    MakeGround();
    MakeBox("Wall", {2, 1, 0}, {1, 2, 4});
    Rigidbody& pushed = MakeSphereBody("Pushed", {1.2f, 0.5f, 0});
    Rigidbody& idle = MakeSphereBody("Idle", {-3, 0.5f, 0});
    // The wall stops the ball, so it hardly moves; the renewed force is what must keep it awake.
    OnEveryStep([&] { pushed.AddForce({0.5f, 0, 0}); });

    Advance(6.0f);

    EXPECT_FALSE(pushed.IsSleeping());
    EXPECT_TRUE(idle.IsSleeping());
    idle.AddForce({0, 0, 50});
    EXPECT_FALSE(idle.IsSleeping());
    Advance(0.2f);
    EXPECT_GT(idle.GetTransform().GetPosition().z, 0.05f);
}

TEST_F(BodyTest, SleepingBodiesWakeWhenTheirSupportIsMovedOrRemoved) {
    struct Case {
        const char* what;
        void (*takeAway)(GameObject& support);
    };
    const Case cases[] = {
        {"moved away",
         [](GameObject& s) {
             s.GetTransform().Translate({20, 0, 0});
         }},
        {"deactivated", [](GameObject& s) { s.SetActive(false); }},
        {"collider disabled", [](GameObject& s) { s.GetComponent<Collider>()->SetEnabled(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& support = MakeBox("Support", {0, -0.5f, 0}, {4, 1, 4});
        Rigidbody& ball = MakeSphereBody("Ball", {0, 0.5f, 0});
        Advance(4.0f);
        // The ball has to be asleep first, or its fall would say nothing about waking.
        ASSERT_TRUE(ball.IsSleeping());

        c.takeAway(support);
        Advance(0.5f);

        // Half a second of free fall is 0.5 · 9.81 · 0.25, about 1.2, which takes the ball from
        // 0.5 to about -0.7, so it must wake almost at once.
        EXPECT_LT(ball.GetTransform().GetPosition().y, -0.5f);
        DestroyImmediate(support);
        DestroyImmediate(ball.GetGameObject());
    }
}

// Steering in the manner of the race: each step turn toward the target, then push along the body's
// forward axis in the body frame.
TEST_F(BodyTest, SteeredCapsuleWalksToItsTarget) {
    MakeGround();
    Engine::GameObject& walker = Engine::GameObject::Create("Walker");
    walker.GetTransform().SetPosition({0, 1, 0});
    walker.AddComponent<CapsuleCollider>();
    Rigidbody& body = walker.AddComponent<Rigidbody>();
    body.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
    body.drag = 5;
    const Vec3 target{6, 0, 8};
    OnEveryStep([&] {
        Transform& t = walker.GetTransform();
        Vec3 toTarget = target - t.GetPosition();
        // The direction is levelled, since the walker's centre is above the target's height and it
        // would otherwise be turned to look downward.
        toTarget.y = 0;
        // Close in, the push stops and drag halts the walker; a direction near zero length would
        // also give no usable heading.
        if (glm::length(toTarget) < 0.5f) return;
        // Each step turns a tenth of the way, 5 · 0.02, and the push below is 1000 · 0.02 = 20.
        t.SetRotation(
            Math::NLerp(t.GetRotation(), Math::LookRotation(toTarget), 5 * GetTime().fixedDeltaTime));
        body.AddRelativeForce({0, 0, 1000 * GetTime().fixedDeltaTime});
    });

    Advance(8.0f);

    Vec3 offset = target - walker.GetTransform().GetPosition();
    offset.y = 0;
    EXPECT_LT(glm::length(offset), 1.0f);
    EXPECT_NEAR(walker.GetTransform().GetUp().y, 1.0f, 1e-4f);
}

}  // namespace
