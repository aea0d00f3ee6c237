/*
 * Records poses into controlPoints and reads them back by distance. Creation fills the trail, a
 * tick may shift a new pose in at the front, and EvaluateState walks from newest to oldest and
 * interpolates inside the segment that holds the offset. Saving keeps the length, so a changed
 * pointsCount waits for the next ResetPoints.
 */
#include "framework/utils/PathRecorder.hpp"

#include <algorithm>

#include "framework/utils/Extensions.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/render/DebugLines.hpp"

namespace Pellum::Utils {

namespace {
constexpr float PointGizmoRadius = 0.1f;
}

void PathRecorder::InitPoints() {
    controlPoints = {};
    ResetPoints();
}

void PathRecorder::ResetPoints() {
    // The lower bound is applied before the cast, since a negative count would turn into a huge
    // unsigned size.
    controlPoints.assign(static_cast<std::size_t>(std::max(pointsCount, 1)), GetCurrentPose());
}

void PathRecorder::SaveStateIfNeeded() {
    if (IsNeedToSaveState()) SaveState();
}

bool PathRecorder::IsNeedToSaveState() const {
    if (!record || controlPoints.empty()) return false;
    // Measured in a straight line from the newest pose, so small movements around it add nothing.
    return glm::distance(GetTransform().GetPosition(), controlPoints.front().position) > distanceThreshold;
}

void PathRecorder::SaveState() {
    if (controlPoints.empty()) {
        controlPoints.push_back(GetCurrentPose());
        return;
    }
    // Shift in place: the trail keeps its length and its storage.
    std::shift_right(controlPoints.begin(), controlPoints.end(), 1);
    // The shift leaves the first slot to be overwritten; with a single pose nothing shifts and
    // that pose is simply replaced.
    controlPoints.front() = GetCurrentPose();
}

BasePoint PathRecorder::EvaluateState(float offset) const {
    if (controlPoints.empty()) return GetCurrentPose();
    float before = 0;
    for (std::size_t k = 0; k + 1 < controlPoints.size(); ++k) {
        const BasePoint& from = controlPoints[k];
        const BasePoint& to = controlPoints[k + 1];
        const float length = glm::distance(from.position, to.position);
        // With segments of length 2 and 3 and an offset of 3, the first is passed, before becomes
        // 2, and t in the second is 1/3.
        if (offset < before + length) {
            // Only a negative offset can land on a segment of no length: it reads as the newest pose.
            const float t =
                length > 0 ? Engine::Math::Clamp01(Extensions::Remap(offset - before, 0, length, 0, 1)) : 0;
            return {from.position + (to.position - from.position) * t,
                    Engine::Math::NLerp(from.rotation, to.rotation, t)};
        }
        before += length;
    }
    // Just after a reset all segments have no length, so offsets from 0 up end here, at the pose
    // taken by the reset.
    return controlPoints.back();
}

void PathRecorder::OnTick(float) {
    SaveStateIfNeeded();
}

BasePoint PathRecorder::GetCurrentPose() const {
    return {GetTransform().GetPosition(), GetTransform().GetRotation()};
}

void PathRecorder::OnDrawGizmosSelected() const {
    Render::DebugLines& gizmos = Render::DebugLines::Current();
    gizmos.SetGizmoColor({1, 0, 0, 1});
    for (std::size_t k = 0; k + 1 < controlPoints.size(); ++k) {
        gizmos.AddGizmoLine(controlPoints[k].position, controlPoints[k + 1].position);
    }
    gizmos.SetGizmoColor({0, 1, 0, 1});
    for (const BasePoint& point : controlPoints) gizmos.AddGizmoSphere(point.position, PointGizmoRadius);
}

}  // namespace Pellum::Utils
