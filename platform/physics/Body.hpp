#pragma once
// What Rigidbody and Rigidbody2D share: a Bullet rigid body that carries the colliders on its object
// and on the children below it (one compound body), with mass, drag, the kinematic flag and the
// collision-detection mode. While it is enabled, Bullet moves it and its pose is written back to
// the object after every step; code that moves the object teleports it. The public fields are live:
// a change reaches Bullet before the next step or query.
#include <memory>

#include "platform/engine/Component.hpp"
#include "platform/engine/SteppedPose.hpp"
#include "platform/physics/Physics.hpp"

class btRigidBody;

namespace Physics {

class ColliderBase;
class World;

namespace Detail {
class ShapeHost;
struct Pose;
}  // namespace Detail

class Body : public Engine::Component {
public:
    ~Body() override;

    float mass = 1;
    float drag = 0;             // linear, per second
    float angularDrag = 0.05f;  // per second
    bool isKinematic = false;   // moved by code only, pushes dynamic bodies, feels no force
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;

    bool IsKinematic() const { return isKinematic; }
    // Switching to dynamic starts from rest.
    void SetKinematic(bool value);
    CollisionDetectionMode GetCollisionDetectionMode() const { return collisionDetectionMode; }
    void SetCollisionDetectionMode(CollisionDetectionMode value);

    // The share of the world's gravity this body feels.
    virtual float GetGravityScale() const = 0;

    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

protected:
    explicit Body(bool planar);

    void OnEnable() override;
    void OnDisable() override;

    // The axes the constraints leave free (1) or lock (0), in the world frame.
    virtual Vec3 GetLinearFreedom() const = 0;
    virtual Vec3 GetAngularFreedom() const = 0;

    // World-frame operations the kinds expose in their own terms.
    Vec3 GetLinearVelocity() const;
    void SetLinearVelocity(const Vec3& value);
    Vec3 GetAngularVelocityRadians() const;
    void SetAngularVelocityRadians(const Vec3& value);
    void ApplyForce(const Vec3& amount, ForceMode mode);
    void ApplyTorque(const Vec3& amount, ForceMode mode);
    // The body's rotation in Bullet, after following any move made by code.
    Quat GetBodyRotation();

private:
    friend class World;
    friend class ColliderBase;

    // Everything Bullet was last told, to notice changed fields.
    struct Settings {
        float mass = 0;
        float drag = 0;
        float angularDrag = 0;
        float gravityScale = 0;
        bool isKinematic = false;
        CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
        Vec3 linearFreedom{0};
        Vec3 angularFreedom{0};
        bool operator==(const Settings&) const = default;
    };
    Settings ReadSettings() const;

    bool IsRunning() const;
    bool IsPlanar() const { return planar; }
    bool IsDynamic() const;
    Detail::Pose GetPose() const;
    // Collider membership: each change takes the body out of Bullet and puts it back re-weighed.
    void AttachCollider(ColliderBase& collider);
    void DetachCollider(ColliderBase& collider);
    void PlaceCollider(const ColliderBase& collider);
    // Takes the body out of Bullet and puts it back with its current fields, if any changed.
    void ApplyChanges();
    // Puts the body into Bullet with its current fields.
    void Insert();
    void ApplySettings();
    void ApplyContinuousDetection();
    void ApplyDamping(float step);
    // Follows changed fields and a move made by code (a teleport that keeps the velocities).
    void Refresh();
    void PullPose();
    // Puts Bullet's body where the object is, at rest relative to its last place.
    void Teleport();
    // Writes Bullet's pose to the transform.
    void PushPose();

    const bool planar;
    // Where the last two steps left the object, for drawing between them.
    Engine::SteppedPose stepped;
    World* world = nullptr;
    std::unique_ptr<Detail::ShapeHost> host;
    btRigidBody* rigid = nullptr;  // host's object, typed
    Settings applied;
    unsigned seenVersion = 0;
    int slot = -1;
};

}  // namespace Physics
