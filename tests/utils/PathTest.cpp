/*
 * Checks how a recorder turns the movement of its transform into a list of poses, newest first,
 * and how a follower takes a pose from that list at an offset back along the trail. Some tests
 * move the leader and run a frame. Others overwrite the control points by hand, so that the
 * expected pose can be worked out exactly.
 */
#include <gtest/gtest.h>

#include "framework/utils/PathFollower.hpp"
#include "framework/utils/PathRecorder.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Pellum::Utils;
using Engine::Quat;
using Engine::Vec3;

namespace {

class PathTest : public Testing::RuntimeFixture {
public:
    // Position and fields are set before FinishBuild, because the recorder fills its trail while
    // the object is being finished: the first test finds all 5 copies of the start pose without
    // running a frame.
    PathRecorder& MakeRecorder(int pointsCount, float threshold, Vec3 at = Vec3(0)) {
        Engine::GameObject& leader = Engine::GameObject::Build("Leader");
        leader.GetTransform().SetPosition(at);
        auto& recorder = leader.AddComponent<PathRecorder>();
        recorder.pointsCount = pointsCount;
        recorder.distanceThreshold = threshold;
        leader.FinishBuild();
        return recorder;
    }
    static void ExpectNear(Vec3 expected, Vec3 actual) {
        EXPECT_NEAR(expected.x, actual.x, 1e-4f);
        EXPECT_NEAR(expected.y, actual.y, 1e-4f);
        EXPECT_NEAR(expected.z, actual.z, 1e-4f);
    }
};

TEST_F(PathTest, ANewTrailHoldsPointsCountCopiesOfTheCurrentPose) {
    PathRecorder& recorder = MakeRecorder(5, 0.5f, {1, 2, 3});
    ASSERT_EQ(recorder.controlPoints.size(), 5u);
    for (const BasePoint& point : recorder.controlPoints) ExpectNear({1, 2, 3}, point.position);
}

TEST_F(PathTest, APoseIsTakenOnlyBeyondTheThresholdAndTheOldestDrops) {
    PathRecorder& recorder = MakeRecorder(3, 0.5f);
    recorder.controlPoints.back().position = {9, 9, 9};  // mark the oldest entry
    Engine::Transform& node = recorder.GetTransform();

    // The move equals the threshold exactly, and 0.5 has an exact float value, so this shows that
    // a pose needs a distance strictly greater than the threshold.
    node.SetPosition({0.5f, 0, 0});
    Frame();
    ExpectNear(Vec3(0), recorder.controlPoints.front().position);

    // The distance counts from the last pose taken, still the origin, and not from the previous
    // frame: 0.51 passes 0.5 although this step is only 0.01.
    node.SetPosition({0.51f, 0, 0});
    Frame();
    ASSERT_EQ(recorder.controlPoints.size(), 3u);
    ExpectNear({0.51f, 0, 0}, recorder.controlPoints.front().position);
    ExpectNear(Vec3(0), recorder.controlPoints.back().position);  // the marked entry is gone
}

TEST_F(PathTest, EvaluationInterpolatesPositionAndRotationWithinTheSegment) {
    PathRecorder& recorder = MakeRecorder(3, 0.5f);
    const Quat second = Engine::Math::FromEuler({0, 0, 0});
    const Quat third = Engine::Math::FromEuler({0, 90, 0});
    recorder.controlPoints = {BasePoint({0, 0, 0}, second), BasePoint({0, 0, -1}, second),
                              BasePoint({0, 0, -2}, third)};

    // Offset 1.5 falls half way between the second and third points: z goes from -1 to -2 and
    // gives -1.5, yaw goes from 0 to 90 and gives 45.
    const BasePoint point = recorder.EvaluateState(1.5f);

    ExpectNear({0, 0, -1.5f}, point.position);
    EXPECT_NEAR(Engine::Math::ToEuler(point.rotation).y, 45, 1e-3f);
}

TEST_F(PathTest, OffsetsOutsideTheTrailGiveItsEnds) {
    PathRecorder& recorder = MakeRecorder(3, 0.5f);
    recorder.controlPoints = {BasePoint({0, 0, 0}, Quat()), BasePoint({0, 0, -1}, Quat()),
                              BasePoint({0, 0, -2}, Quat())};
    ExpectNear({0, 0, -2}, recorder.EvaluateState(2).position);
    ExpectNear({0, 0, -2}, recorder.EvaluateState(50).position);
    ExpectNear({0, 0, 0}, recorder.EvaluateState(-1).position);

    // With a single point there is no segment to interpolate in, so a positive offset has to give
    // that point as well.
    recorder.controlPoints.resize(1);
    ExpectNear({0, 0, 0}, recorder.EvaluateState(1).position);
}

TEST_F(PathTest, AFollowerTakesThePoseBehindTheLeaderOrStaysWithoutARecorder) {
    PathRecorder& recorder = MakeRecorder(4, 0.1f);
    Engine::GameObject& followerObject = Engine::GameObject::Create("Follower");
    followerObject.GetTransform().SetPosition({5, 0, 0});
    auto& follower = followerObject.AddComponent<PathFollower>();
    follower.offset = 1;

    Frame();
    ExpectNear({5, 0, 0}, followerObject.GetTransform().GetPosition());

    follower.pathRecorder = &recorder;
    recorder.controlPoints = {BasePoint({0, 0, 0}, Quat()), BasePoint({0, 0, -2}, Quat()),
                              BasePoint({0, 0, -4}, Quat()), BasePoint({0, 0, -6}, Quat())};
    // The points lie 2 apart and offset 1 lands at z -1, half way along the first segment, so the
    // follower's offset is a distance along the trail and not a number of points.
    follower.Follow(1.0f / 60);
    ExpectNear({0, 0, -1}, followerObject.GetTransform().GetPosition());

    follower.useLerp = true;
    // The blend for one step is lerp times the time step: 30 / 60 = 0.5.
    follower.lerp = 30;
    follower.offset = 3;
    follower.Follow(1.0f / 60);  // half way from -1 to -3
    ExpectNear({0, 0, -2}, followerObject.GetTransform().GetPosition());
}

}  // namespace
