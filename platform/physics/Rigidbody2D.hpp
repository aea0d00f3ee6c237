#pragma once
// A rigid body of the x–y plane: it moves along x and y and turns about z only.
#include "platform/physics/Body.hpp"

namespace Physics {

class Rigidbody2D final : public Body {
public:
    Rigidbody2D() : Body(true) {}

    float gravityScale = 1;
    unsigned constraints = RigidbodyConstraints2D::None;  // RigidbodyConstraints2D flags

    float GetGravityScale() const override { return gravityScale; }
    // For the asset loader, which reads the flags by name.
    void SetConstraints(RigidbodyConstraints2D::Flags flags) { constraints = flags; }

    Vec2 GetVelocity() const;
    void SetVelocity(const Vec2& value);
    // Degrees per second, counter-clockwise about z.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    void AddForce(const Vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(const Vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

protected:
    Vec3 GetLinearFreedom() const override;
    Vec3 GetAngularFreedom() const override;
};

}  // namespace Physics
