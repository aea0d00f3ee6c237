/*
 * Blends the last two recorded world poses of an object into a rigid motion laid over its world
 * matrix for drawing. Reset and Record store poses together with the transform's version.
 * GetRenderSweep checks that version before it asks for the cached sweep.
 */
#include "platform/engine/SteppedPose.hpp"

#include "platform/engine/Transform.hpp"

namespace Engine {
namespace {

Pose PoseOf(const Transform& transform) {
    return {transform.GetPosition(), transform.GetRotation()};
}

Mat4 RigidMatrix(const Pose& pose) {
    return Math::TRS(pose.position, pose.rotation, Vec3(1));
}

}  // namespace

void SteppedPose::Reset(const Transform& transform) {
    previous = current = PoseOf(transform);
    version = transform.GetVersion();
    sweepFactor = -1;
}

void SteppedPose::Record(const Transform& transform) {
    previous = current;
    // Reading the pose refreshes a stale world, which raises the version, so the version is taken
    // after it.
    current = PoseOf(transform);
    version = transform.GetVersion();
    sweepFactor = -1;
}

bool SteppedPose::IsCurrent(const Transform& transform) const {
    return version == transform.GetVersion();
}

Pose SteppedPose::GetPose(float factor) const {
    return {glm::mix(previous.position, current.position, factor),
            glm::slerp(previous.rotation, current.rotation, factor)};
}

const Mat4& SteppedPose::GetSweep(float factor) const {
    if (factor != sweepFactor) {
        // With x going from 2 to 4, factor 0.25 gives 2.5, a shift of -1.5 from the current pose.
        sweep = RigidMatrix(GetPose(factor)) * glm::inverse(RigidMatrix(current));
        sweepFactor = factor;
    }
    return sweep;
}

Mat4 GetRenderSweep(const Transform& node, float factor) {
    const SteppedPose* stepped = node.GetSteppedPose();
    // Unmoved since its last step, the node is where that step's pose says.
    if (!stepped || !stepped->IsCurrent(node)) return Mat4(1);
    return stepped->GetSweep(factor);
}

Mat4 GetRenderMatrix(const Transform& transform, float factor) {
    const Transform* node = &transform;
    while (node && !node->GetSteppedPose()) node = node->GetParent();
    const Mat4 world = transform.GetLocalToWorldMatrix();
    // The sweep multiplies from the left because it acts in world space.
    return node ? GetRenderSweep(*node, factor) * world : world;
}

}  // namespace Engine
