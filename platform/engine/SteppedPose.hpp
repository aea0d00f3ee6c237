#pragma once
// Drawing between fixed steps. What moves an object in the fixed steps (the physics world) keeps its
// stepped pose: the world pose after each of the last two steps. The renderer draws the object
// between the two, by how far the frame's time has run past the last step (Time::interpolation), so
// that motion stepped at 50 Hz reads smooth at any frame rate. The game only ever sees the pose of
// the last step.
#include "platform/engine/Math.hpp"

namespace Engine {

class Transform;

struct Pose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
};

class SteppedPose {
public:
    // Both poses where the transform is: nothing to sweep through yet.
    void Reset(const Transform& transform);
    // After a fixed step: the last pose becomes the previous one.
    void Record(const Transform& transform);
    // Whether the transform is still where the last step (or the last Reset) left it.
    bool IsCurrent(const Transform& transform) const;
    // `factor` (0 to 1) of the way from the previous step's pose to the last one's.
    Pose GetPose(float factor) const;
    // The world-space motion from the last step's pose to GetPose(factor). Every renderer on the
    // moved object reads it in a frame: it is worked out once per step and factor.
    const Mat4& GetSweep(float factor) const;

private:
    Pose previous;
    Pose current;
    unsigned version = 0;
    mutable Mat4 sweep{1};
    mutable float sweepFactor = -1;  // none worked out since the last step
};

// The world-space motion from where `node` is to where it is drawn, `factor` of the way between its
// last two steps: the identity unless the node has a stepped pose and was not moved since its last
// step. A renderer walking down the tree applies it to the node and all it carries.
Mat4 GetRenderSweep(const Transform& node, float factor);
// The world matrix to draw `transform` with: the sweep of the nearest of it and its ancestors that
// has a stepped pose, applied to its own world matrix.
Mat4 GetRenderMatrix(const Transform& transform, float factor);

}  // namespace Engine
