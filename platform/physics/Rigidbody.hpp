#pragma once
// A 3-D rigid body: velocities, forces and torques in the world frame or the body's own frame, gravity
// on or off, and per-axis freezing of position and rotation (in world axes).
#include "platform/physics/Body.hpp"

namespace Physics {

class Rigidbody final : public Body {
public:
    Rigidbody() : Body(false) {}

    bool useGravity = true;
    unsigned constraints = RigidbodyConstraints::None;  // RigidbodyConstraints flags

    float GetGravityScale() const override { return useGravity ? 1.0f : 0.0f; }
    // For the asset loader, which reads the flags by name.
    void SetConstraints(RigidbodyConstraints::Flags flags) { constraints = flags; }

    Vec3 GetVelocity() const { return GetLinearVelocity(); }
    // Frozen axes stay at zero.
    void SetVelocity(const Vec3& value) { SetLinearVelocity(value); }
    // Radians per second about the world axes.
    Vec3 GetAngularVelocity() const { return GetAngularVelocityRadians(); }
    void SetAngularVelocity(const Vec3& value) { SetAngularVelocityRadians(value); }

    // Kinematic bodies ignore these.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force) { ApplyForce(force, mode); }
    void AddRelativeForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force) { ApplyTorque(torque, mode); }
    void AddRelativeTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

protected:
    Vec3 GetLinearFreedom() const override;
    Vec3 GetAngularFreedom() const override;
};

}  // namespace Physics
