/*
 * Turns forces and torques given in the body's frame into world ones, and the constraint bits into
 * a factor per axis for the shared Body code.
 */
#include "platform/physics/Rigidbody.hpp"

namespace Physics {

namespace {

float Free(unsigned constraints, unsigned flag) {
    return (constraints & flag) ? 0.0f : 1.0f;
}

}  // namespace

void Rigidbody::AddRelativeForce(const Vec3& force, ForceMode mode) {
    ApplyForce(GetBodyRotation() * force, mode);
}

void Rigidbody::AddRelativeTorque(const Vec3& torque, ForceMode mode) {
    ApplyTorque(GetBodyRotation() * torque, mode);
}

// A factor of 1 leaves an axis free and 0 freezes it: FreezePositionY alone gives (1, 0, 1).
Vec3 Rigidbody::GetLinearFreedom() const {
    using C = RigidbodyConstraints;
    return {Free(constraints, C::FreezePositionX), Free(constraints, C::FreezePositionY),
            Free(constraints, C::FreezePositionZ)};
}

Vec3 Rigidbody::GetAngularFreedom() const {
    using C = RigidbodyConstraints;
    return {Free(constraints, C::FreezeRotationX), Free(constraints, C::FreezeRotationY),
            Free(constraints, C::FreezeRotationZ)};
}

}  // namespace Physics
