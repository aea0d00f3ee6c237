#pragma once
// The 2-D colliders, for the utilities that work in the x–y plane. A polygon collider is a set of
// closed paths (outlines, either winding); each is filled, so concave outlines work.
#include <vector>

#include "platform/physics/ColliderBase.hpp"

namespace Physics {

class Rigidbody2D;

class Collider2D : public ColliderBase {
public:
    Engine::Vec2 offset{0};  // in the object's x–y plane

    Engine::Vec3 GetCenter() const override { return {offset, 0}; }
    Rigidbody2D* GetAttachedRigidbody() const;

protected:
    Collider2D() : ColliderBase(true) {}
};

class PolygonCollider2D final : public Collider2D {
public:
    std::vector<std::vector<Engine::Vec2>> paths;

    int GetPathCount() const { return static_cast<int>(paths.size()); }
    // Grows with empty paths or drops the last ones.
    void SetPathCount(int count);
    // An empty list for an index out of range.
    const std::vector<Engine::Vec2>& GetPath(int index) const;
    // Ignored for an index out of range.
    void SetPath(int index, std::vector<Engine::Vec2> points);
    int GetTotalPointCount() const;

protected:
    ShapeParameters GetShapeParameters() const override;
    void BuildPieces(const Engine::Vec3& scale, Detail::Pieces& out) const override;
};

}  // namespace Physics
