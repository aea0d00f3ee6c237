// Bodies step at 50 Hz; frames come at 60 Hz. What is drawn sits between the last two steps, so a
// body at constant speed advances evenly from one drawn frame to the next, while the transform the
// game reads only ever holds the pose of a step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "platform/engine/SteppedPose.hpp"
#include "tests/physics/PhysicsFixture.hpp"

namespace {

using Engine::Vec3;

constexpr float Speed = 3;
// At speed 3 a step of 0.02 covers 0.06 and a frame of 1/60 covers 0.05, so whole steps cannot
// match frames.
constexpr float Frame60 = 1.0f / 60;

class InterpolationTest : public Testing::PhysicsFixture {
protected:
    InterpolationTest() {
        body = &MakeSphereBody("Walker", {0, 1, 0});
        body->useGravity = false;
        // The speed is set again before each step, so drag cannot wear it down.
        body->GetGameObject().AddComponent<Testing::FixedStepProbe>([this] {
            body->SetVelocity({Speed, 0, 0});
        });
        // The child has no body of its own, so the tests also show that drawing between steps
        // carries down the hierarchy.
        visual = &Engine::GameObject::Create("Visual");
        visual->SetParent(&body->GetGameObject(), false);
        visual->GetTransform().SetLocalPosition({0, 0.5f, 0});
        // Ten frames are a sixth of a second, about eight steps, enough to have two past poses to
        // draw between.
        for (int i = 0; i < 10; ++i) Frame(Frame60);
    }
    float GetDrawnX() {
        // Column 3 of the matrix holds the translation.
        return Engine::GetRenderMatrix(visual->GetTransform(), runtime.GetTime().interpolation)[3].x;
    }
    float GetSteppedX() { return body->GetTransform().GetPosition().x; }

    Physics::Rigidbody* body = nullptr;
    Engine::GameObject* visual = nullptr;
};

struct Spread {
    float mean = 0;
    float range = 0;
};
// The list must not be empty: both the dereferenced extremes and the division by its size depend
// on that.
Spread SpreadOf(const std::vector<float>& values) {
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {std::accumulate(values.begin(), values.end(), 0.0f) / static_cast<float>(values.size()),
            *high - *low};
}

TEST_F(InterpolationTest, AtConstantSpeedTheDrawnBodyAdvancesEvenlyWhileTheGameSeesWholeSteps) {
    const float stepLength = Speed * runtime.GetTime().fixedDeltaTime;
    const float start = GetSteppedX();
    std::vector<float> drawn;
    std::vector<float> stepped;
    float lastDrawn = GetDrawnX();
    float lastStepped = start;
    for (int frame = 0; frame < 120; ++frame) {
        Frame(Frame60);
        drawn.push_back(GetDrawnX() - lastDrawn);
        stepped.push_back(GetSteppedX() - lastStepped);
        lastDrawn = GetDrawnX();
        lastStepped = GetSteppedX();
        // The start is itself a step's pose, so the distance from it must be a whole number of
        // step lengths.
        const float steps = (GetSteppedX() - start) / stepLength;
        ASSERT_NEAR(steps, std::round(steps), 1e-3f)
            << "the transform holds a step's pose at frame " << frame;
    }
    const Spread even = SpreadOf(drawn);
    EXPECT_NEAR(even.mean, Speed * Frame60, 1e-3f);
    EXPECT_LE(even.range, 0.05f * even.mean);
    const Spread jerky = SpreadOf(stepped);
    // Stepped advances are 0 or 0.06 around a mean of 0.05, a range of 1.2 times the mean; the
    // drawn ones may vary by only a twentieth of theirs.
    EXPECT_GT(jerky.range, 0.5f * jerky.mean)
        << "without drawing between steps, frames advance by 0 or a whole step";
}

TEST_F(InterpolationTest, AMoveByCodeIsDrawnAtOnceNotSweptThrough) {
    body->GetTransform().SetPosition({-20, 1, 0});
    EXPECT_NEAR(GetDrawnX(), -20, 1e-4f) << "moved since its last step: drawn where it is";
    for (int frame = 0; frame < 3; ++frame) {
        Frame(Frame60);
        // The drawn place may move on by at most one frame's distance per frame: 0.05, 0.10, 0.15.
        // A blend from the old place near x = 0 would lie far outside that.
        EXPECT_NEAR(GetDrawnX(), -20, Speed * Frame60 * (frame + 1) + 1e-3f);
        EXPECT_LE(GetDrawnX(), GetSteppedX() + 1e-4f) << "never drawn ahead of the game";
    }
}

TEST_F(InterpolationTest, AnObjectWithoutABodyIsDrawnWhereItIs) {
    Engine::GameObject& plain = Engine::GameObject::Create("Plain");
    plain.GetTransform().SetPosition({1, 2, 3});
    Frame(Frame60);
    const Engine::Mat4 drawn = Engine::GetRenderMatrix(plain.GetTransform(), runtime.GetTime().interpolation);
    EXPECT_EQ(drawn, plain.GetTransform().GetLocalToWorldMatrix());
}

}  // namespace
