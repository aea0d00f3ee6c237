/*
 * Maps the plane's terms onto the 3-D Body: vectors gain a zero z, spin and torque lie on the z
 * axis, and degrees become radians. The freedom factors confine the body to the plane, as z
 * movement and turns about x and y are 0 whatever the constraints say.
 */
#include "platform/physics/Rigidbody2D.hpp"

namespace Physics {

namespace {

float Free(unsigned constraints, unsigned flag) {
    return (constraints & flag) ? 0.0f : 1.0f;
}

// The 2-D modes both take the mass into account; neither maps to Acceleration or VelocityChange.
ForceMode ToForceMode(ForceMode2D mode) {
    return mode == ForceMode2D::Force ? ForceMode::Force : ForceMode::Impulse;
}

}  // namespace

Vec2 Rigidbody2D::GetVelocity() const {
    return Vec2(GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(const Vec2& value) {
    SetLinearVelocity({value, 0});
}

float Rigidbody2D::GetAngularVelocity() const {
    return glm::degrees(GetAngularVelocityRadians().z);
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    SetAngularVelocityRadians({0, 0, glm::radians(degreesPerSecond)});
}

void Rigidbody2D::AddForce(const Vec2& force, ForceMode2D mode) {
    ApplyForce({force, 0}, ToForceMode(mode));
}

// On a body turned 90 degrees about z, a force of (1, 0) pushes along +y.
void Rigidbody2D::AddRelativeForce(const Vec2& force, ForceMode2D mode) {
    ApplyForce(GetBodyRotation() * Vec3(force, 0), ToForceMode(mode));
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    ApplyTorque({0, 0, torque}, ToForceMode(mode));
}

Vec3 Rigidbody2D::GetLinearFreedom() const {
    using C = RigidbodyConstraints2D;
    return {Free(constraints, C::FreezePositionX), Free(constraints, C::FreezePositionY), 0};
}

Vec3 Rigidbody2D::GetAngularFreedom() const {
    return {0, 0, Free(constraints, RigidbodyConstraints2D::FreezeRotation)};
}

}  // namespace Physics
