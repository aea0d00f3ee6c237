#pragma once
// A Bullet collision object whose compound shape gathers the pieces of one or more colliders: a
// rigid body's colliders share their body's host, a collider without a body has a host of its own.
// Queries read back which collider a hit belongs to from the compound's child index. A host of one
// piece uses that piece directly, placed at the piece's offset: Bullet's continuous detection only
// works on convex shapes, and a bare shape collides and answers rays faster than a compound.
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include <memory>
#include <vector>

#include "platform/physics/detail/BulletMath.hpp"

namespace Physics {
class ColliderBase;
}

namespace Physics::Detail {

// Broad-phase groups. Bodies meet bodies and fixed objects of their own kind; fixed objects (static
// colliders, kinematic bodies) meet only bodies; triggers meet nothing (queries still find them).
enum Group : int {
    Dynamic3D = 1 << 0,
    Fixed3D = 1 << 1,
    Trigger3D = 1 << 2,
    Dynamic2D = 1 << 3,
    Fixed2D = 1 << 4,
    Trigger2D = 1 << 5,
};
inline constexpr int Groups3D = Dynamic3D | Fixed3D | Trigger3D;
inline constexpr int Groups2D = Dynamic2D | Fixed2D | Trigger2D;

using Pieces = std::vector<std::unique_ptr<btCollisionShape>>;

class ShapeHost {
public:
    ShapeHost() = default;
    ShapeHost(const ShapeHost&) = delete;
    ShapeHost& operator=(const ShapeHost&) = delete;

    // Takes the collision object; it uses this host's compound as its shape.
    void SetObject(std::unique_ptr<btCollisionObject> value);
    btCollisionObject& GetObject() const { return *object; }
    btCompoundShape& GetCompound() { return compound; }
    const btCompoundShape& GetCompound() const { return compound; }

    // Changing the pieces changes the object's shape: keep the object out of the world meanwhile.
    void Add(ColliderBase& owner, const Pieces& pieces, const btTransform& local);
    void Remove(const ColliderBase& owner);
    // Moves the owner's pieces within the host. For a bare piece this moves the object's frame
    // relative to the host: place the object again afterwards.
    void Place(const ColliderBase& owner, const btTransform& local);
    // Bullet's transform for the host frame at `pose`, and back.
    btTransform ToBulletTransform(const Pose& pose) const { return ToBullet(pose) * offset; }
    Pose GetPose() const { return ToPose(object->getWorldTransform() * offset.inverse()); }
    void SetPose(const Pose& pose) { object->setWorldTransform(ToBulletTransform(pose)); }
    bool IsEmpty() const { return owners.empty(); }
    // The collider that owns compound child `childIndex` (0 for hits that carry no child index).
    ColliderBase* GetOwner(int childIndex) const;
    const std::vector<ColliderBase*>& GetOwners() const { return owners; }

    int group = 0;
    int mask = 0;
    bool inWorld = false;

private:
    // Chooses the bare piece or the compound as the object's shape.
    void Settle();

    btCompoundShape compound{true, 0};
    btTransform offset = btTransform::getIdentity();  // from the host frame to the object's frame
    std::vector<ColliderBase*> owners;                // one entry per compound child, in child order
    std::unique_ptr<btCollisionObject> object;
};

}  // namespace Physics::Detail
