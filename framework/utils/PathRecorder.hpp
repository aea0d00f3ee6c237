#pragma once
// Keeps a fixed-length trail of the poses its object passed through, newest first: a pose is taken
// whenever the object is farther than a threshold from the newest one, and the oldest drops out.
#include <vector>

#include "framework/utils/BasePoint.hpp"
#include "framework/utils/UpdateType.hpp"

namespace Pellum::Utils {

class PathRecorder : public UpdateTypeComponent {
public:
    bool record = true;
    int pointsCount = 10;  // trail length; a trail always holds at least one pose
    float distanceThreshold = 0.1f;
    std::vector<BasePoint> controlPoints;  // index 0 newest

    void InitPoints();
    // The trail becomes pointsCount copies of the current pose.
    void ResetPoints();
    void SaveStateIfNeeded();
    bool IsNeedToSaveState() const;
    void SaveState();
    void StartRecord() { record = true; }
    void StopRecord() { record = false; }
    // The pose `offset` world units back along the trail. Offsets at or beyond the trail's length give
    // the oldest pose, negative ones the newest; a trail of one pose gives that pose.
    BasePoint EvaluateState(float offset) const;

    // Editor drawing: red lines along the trail, green spheres at its poses.
    void OnDrawGizmosSelected() const;

protected:
    void OnCreate() override { InitPoints(); }
    void OnTick(float deltaTime) override;

private:
    BasePoint GetCurrentPose() const;
};

}  // namespace Pellum::Utils
