/*
 * Checks how cameras move between stored poses and how followers track a target, by stepping the
 * clock and reading transforms and field of view back. The camera tests build a machine on the
 * same object as a render camera, hand it target states and look before, during and after the
 * transition. The follower tests move a target, run frames and compare positions in each update
 * phase. Both fixtures remember only the object made last, so a test that needs an earlier one
 * must keep its own pointer.
 */
#include <gtest/gtest.h>

#include "framework/camera/PositionFollower.hpp"
#include "framework/camera/StateMachineCamera.hpp"
#include "framework/core/Events.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "game/feedback/CameraFollower.hpp"
#include "game/feedback/MainCamera.hpp"
#include "platform/render/Camera.hpp"
#include "tests/feedback/FeedbackFixture.hpp"

using namespace Pellum::Core;
using Engine::GameObject;
using Engine::Vec3;
using Pellum::Events;
using Tweening::UpdatePhase;

namespace {

class CameraTest : public Testing::FeedbackFixture {
public:
    // Puts the render camera and its starting field of view of 60 in place before the machine is
    // added. Tests that expect an untouched field of view compare against that 60. Each call
    // overwrites `camera`.
    template <class T = StateMachineCamera>
    T& MakeCamera() {
        GameObject& object = GameObject::Create("Camera");
        camera = &object.AddComponent<Render::Camera>();
        camera->fieldOfView = 60;
        return object.AddComponent<T>();
    }

    // A fov of 0 has a special meaning in ChangeState and ChangeStateInstantly: the camera keeps
    // the field of view it has. LerpToState takes the 0 literally.
    static StateMachineCameraState Pose(Vec3 position, Vec3 rotation, float fov, float delay = 0,
                                        float duration = 0) {
        StateMachineCameraState state;
        state.localPosition = position;
        state.localRotation = rotation;
        state.fov = fov;
        state.delay = delay;
        state.duration = duration;
        return state;
    }

    // Compares position and rotation only, so field of view needs its own check. The absolute
    // value is needed because a quaternion and its negative are the same rotation. The dot product
    // is the cosine of half the angle between the two, so 0.9999 lets through a difference of
    // about 1.6 degrees.
    static bool IsAt(const StateMachineCamera& machine, const StateMachineCameraState& state) {
        const Engine::Transform& transform = machine.GetTransform();
        return Engine::Math::Approximately(transform.GetLocalPosition(), state.localPosition) &&
               std::abs(glm::dot(transform.GetLocalRotation(),
                                 Engine::Math::FromEuler(state.localRotation))) > 0.9999f;
    }

    Render::Camera* camera = nullptr;
};

TEST_F(CameraTest, TheStaticCameraIsTheNewestMachinesCamera) {
    MakeCamera();
    // Kept aside because the next MakeCamera call replaces the member.
    Render::Camera* first = camera;
    EXPECT_EQ(StateMachineCamera::GetCamera(), first);
    MakeCamera();
    EXPECT_EQ(StateMachineCamera::GetCamera(), camera);
}

TEST_F(CameraTest, ATransitionWaitsItsDelayThenEasesOntoTheStateAndCallsOnFinish) {
    StateMachineCamera& machine = MakeCamera();
    const StateMachineCameraState target = Pose({0, 10, -8}, {55, 0, 0}, 40, 0.5f, 1);
    int finished = 0;
    machine.ChangeState(target, [&] { ++finished; });
    // The move runs from 0.5 s to 1.5 s. The checks fall at 0.45 s, still in the delay, at 1.05 s,
    // about halfway, and at 1.55 s, just after the end.
    Advance(0.45f);
    EXPECT_EQ(machine.GetTransform().GetLocalPosition(), Vec3(0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    Advance(0.6f);
    EXPECT_GT(machine.GetTransform().GetLocalPosition().y, 0);
    EXPECT_LT(machine.GetTransform().GetLocalPosition().y, 10);
    EXPECT_EQ(finished, 0);
    Advance(0.5f);
    EXPECT_TRUE(IsAt(machine, target));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40);
    EXPECT_EQ(finished, 1);
}

TEST_F(CameraTest, AStateWithoutFieldOfViewStillMovesAndTurnsTheCamera) {
    StateMachineCamera& machine = MakeCamera();
    const StateMachineCameraState target = Pose({3, 4, 5}, {10, 20, 0}, 0, 0, 0.3f);
    machine.ChangeState(target);
    Advance(0.5f);
    EXPECT_TRUE(IsAt(machine, target));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);

    machine.ChangeStateInstantly(Pose({1, 1, 1}, {0, 90, 0}, 0));
    EXPECT_TRUE(IsAt(machine, Pose({1, 1, 1}, {0, 90, 0}, 0)));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    machine.ChangeStateInstantly(Pose({1, 1, 1}, {0, 90, 0}, 35));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 35);
}

TEST_F(CameraTest, AChangeDuringTheDelayCancelsTheFirstTransitionAndItsOnFinish) {
    StateMachineCamera& machine = MakeCamera();
    int firstFinished = 0;
    machine.ChangeState(Pose({0, 50, 0}, {90, 0, 0}, 20, 0.5f, 0.2f), [&] { ++firstFinished; });
    // Halfway through the first delay of 0.5 s. The second transition ends 0.3 s after it is
    // requested, and the 1.5 s wait also passes the moment when the first would have ended, so a
    // leftover of it would show as a count or a field of view of 20.
    Advance(0.25f);
    const StateMachineCameraState second = Pose({2, 0, 0}, {0, 0, 0}, 0, 0.1f, 0.2f);
    machine.ChangeState(second);
    Advance(1.5f);
    EXPECT_EQ(firstFinished, 0);
    EXPECT_TRUE(IsAt(machine, second));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
}

TEST_F(CameraTest, LerpToStateLandsExactlyAtOneAndChangesNothingAtZero) {
    StateMachineCamera& machine = MakeCamera();
    machine.GetTransform().SetLocalPosition({0.1f, 0.2f, 0.3f});
    const StateMachineCameraState target = Pose({0.7f, -3.3f, 12.9f}, {30, 45, 0}, 0);
    machine.LerpToState(target, 0);
    EXPECT_EQ(machine.GetTransform().GetLocalPosition(), Vec3(0.1f, 0.2f, 0.3f));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    machine.LerpToState(target, 0.5f);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30);  // blended toward 0 as well
    machine.LerpToState(target, 7);            // clamped to 1
    // Compared exactly, not approximately: a full step must give the target's own values, without
    // a rounding remainder from the blend.
    EXPECT_EQ(machine.GetTransform().GetLocalPosition(), target.localPosition);
    EXPECT_EQ(camera->fieldOfView, 0);
    EXPECT_TRUE(IsAt(machine, target));
}

TEST_F(CameraTest, ATransitionStateBlendsPoseAndFieldOfViewOnly) {
    StateMachineCamera& machine = MakeCamera();
    // At 0.5 each value is the midpoint: x between 0 and 10 is 5, yaw between 0 and 90 is 45, fov
    // between 40 and 60 is 50. The delays of 1 and durations of 2 are not carried over, so the
    // result holds zeros there.
    const StateMachineCameraState blend = machine.CalculateTransitionState(
        Pose({0, 0, 0}, {0, 0, 0}, 40, 1, 2), Pose({10, 0, -4}, {0, 90, 0}, 60, 1, 2), 0.5f);
    EXPECT_TRUE(Engine::Math::Approximately(blend.localPosition, Vec3(5, 0, -2)));
    EXPECT_NEAR(blend.localRotation.y, 45, 1e-3);
    EXPECT_FLOAT_EQ(blend.fov, 50);
    EXPECT_EQ(blend.delay, 0);
    EXPECT_EQ(blend.duration, 0);
    // A factor of 3 is clamped to 1 and gives the second state's 60; unclamped it would give 100.
    EXPECT_FLOAT_EQ(machine.CalculateTransitionState(Pose({}, {}, 40), Pose({}, {}, 60), 3).fov, 60);
}

TEST_F(CameraTest, TheGameCameraKeepsItsPoseThroughAWholeRace) {
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
    assets.Clear();
    // The stored game state differs from the starting pose in position, rotation and fov, so a
    // move toward it would be noticed.
    assets.AddDocument("settings/MainCameraSettings", R"({"settings": "MainCameraSettings", "values": {
        "stateGame": {"localPosition": [0, 20, -20], "localRotation": [60, 0, 0], "fov": 30, "duration": 0.2}}})");
    Pellum::Scriptable::ScriptableManager::Initialize();
    Vossary::MainCamera& machine = MakeCamera<Vossary::MainCamera>();
    ASSERT_NE(machine.GetSettings(), nullptr);
    EXPECT_FLOAT_EQ(machine.GetSettings()->stateGame.fov, 30);
    machine.GetTransform().SetLocalPosition({0, 8, -9});
    const Engine::Quat rotation = machine.GetTransform().GetLocalRotation();
    for (auto* event :
         {&Events::AfterGenerationReset, &Events::GameStarted, &Events::GameSucceed, &Events::GameLosed}) {
        event->Call();
        // More than twice the state's 0.2 s duration, so a transition started by the event would
        // have finished by now.
        Advance(0.5f);
    }
    EXPECT_EQ(machine.GetTransform().GetLocalPosition(), Vec3(0, 8, -9));
    EXPECT_EQ(machine.GetTransform().GetLocalRotation(), rotation);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    // The asset database is global, so the settings document would otherwise stay for later tests.
    assets.Clear();
}

class FollowerTest : public Testing::FeedbackFixture {
public:
    // Makes a new target on each call. Followers from earlier calls keep their own target, while
    // the member points to the newest.
    template <class T = Pellum::Utils::PositionFollower>
    T& MakeFollower(UpdatePhase phase, bool useLerp = false, Vec3 rates = Vec3(0)) {
        target = &GameObject::Create("target");
        T& follower = GameObject::Create("follower").AddComponent<T>();
        follower.target = target;
        follower.updateType = phase;
        follower.useLerp = useLerp;
        follower.lerp = rates;
        return follower;
    }

    GameObject* target = nullptr;
};

TEST_F(FollowerTest, WithoutLerpTheFollowerSitsOnItsTargetEveryUpdate) {
    for (UpdatePhase phase : {UpdatePhase::Normal, UpdatePhase::Late, UpdatePhase::Fixed}) {
        auto& follower = MakeFollower(phase);
        for (float x : {1.0f, -4.0f, 9.5f}) {
            target->GetTransform().SetPosition({x, 2, 3});
            // For the Fixed phase to pass, at least one fixed step has to fall within every 0.03 s
            // frame.
            Frame(0.03f);
            EXPECT_EQ(follower.GetTransform().GetPosition(), Vec3(x, 2, 3)) << static_cast<int>(phase);
        }
    }
}

TEST_F(FollowerTest, WithLerpEachAxisClosesInAtItsOwnRate) {
    auto& follower = MakeFollower(UpdatePhase::Normal, true, {30, 15, 0});
    target->GetTransform().SetPosition({10, 10, 10});
    // The y axis covers 15 * 0.02 = 0.3 of its distance of 10, and the z axis, with a rate of 0,
    // stays where it is.
    Frame(0.02f);
    const Vec3 position = follower.GetTransform().GetPosition();
    EXPECT_NEAR(position.x, 6, 1e-4);  // 10 * clamp01(30 * 0.02)
    EXPECT_NEAR(position.y, 3, 1e-4);
    EXPECT_EQ(position.z, 0);
    Frame(0.1f);
    EXPECT_FLOAT_EQ(follower.GetTransform().GetPosition().x, 10);  // the rate step is clamped to 1
}

TEST_F(FollowerTest, AManualCameraFollowerMovesOnlyAtTheLevelReset) {
    auto& follower = MakeFollower<Vossary::CameraFollower>(UpdatePhase::Manual);
    target->GetTransform().SetPosition({4, 0, -7});
    // Half a second of frames shows that no update phase moves a Manual follower. The reset event
    // below then moves it within the call itself, with no frame in between.
    Advance(0.5f);
    EXPECT_EQ(follower.GetTransform().GetPosition(), Vec3(0));
    Events::AfterGenerationPostReset.Call();
    EXPECT_EQ(follower.GetTransform().GetPosition(), Vec3(4, 0, -7));
}

}  // namespace
