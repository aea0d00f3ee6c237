#pragma once
// The 3-D colliders: box, sphere and capsule, sized in their object's frame and scaled with it.
#include "platform/physics/ColliderBase.hpp"

namespace Physics {

class Rigidbody;

class Collider : public ColliderBase {
public:
    Engine::Vec3 center{0};  // in the object's frame

    Engine::Vec3 GetCenter() const override { return center; }
    // The body this collider moves with, if any.
    Rigidbody* GetAttachedRigidbody() const;

protected:
    Collider() : ColliderBase(false) {}
};

class BoxCollider final : public Collider {
public:
    Engine::Vec3 size{1};

protected:
    ShapeParameters GetShapeParameters() const override { return {size.x, size.y, size.z, 0}; }
    void BuildPieces(const Engine::Vec3& scale, Detail::Pieces& out) const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;

protected:
    ShapeParameters GetShapeParameters() const override { return {radius, 0, 0, 0}; }
    void BuildPieces(const Engine::Vec3& scale, Detail::Pieces& out) const override;
};

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    float height = 2;   // end to end, caps included
    int direction = 1;  // axis of the capsule: 0 = x, 1 = y, 2 = z

protected:
    ShapeParameters GetShapeParameters() const override {
        return {radius, height, static_cast<float>(direction), 0};
    }
    void BuildPieces(const Engine::Vec3& scale, Detail::Pieces& out) const override;
};

}  // namespace Physics
