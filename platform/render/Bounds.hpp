#pragma once
// An axis-aligned box: centre and half-size. Meshes keep one in their own space; renderers report one
// in world space.
#include "platform/engine/Math.hpp"

namespace Render {

struct Bounds {
    Engine::Vec3 center{0};
    Engine::Vec3 extents{0};  // half the size on each axis

    static Bounds FromMinMax(const Engine::Vec3& min, const Engine::Vec3& max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }
    Engine::Vec3 GetMin() const { return center - extents; }
    Engine::Vec3 GetMax() const { return center + extents; }
    Engine::Vec3 GetSize() const { return extents * 2.0f; }

    bool Contains(const Engine::Vec3& point) const {
        const Engine::Vec3 d = glm::abs(point - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    void Encapsulate(const Engine::Vec3& point) {
        *this = FromMinMax(glm::min(GetMin(), point), glm::max(GetMax(), point));
    }
    void Encapsulate(const Bounds& other) {
        *this = FromMinMax(glm::min(GetMin(), other.GetMin()), glm::max(GetMax(), other.GetMax()));
    }
    bool Intersects(const Bounds& other) const {
        const Engine::Vec3 d = glm::abs(other.center - center);
        const Engine::Vec3 reach = extents + other.extents;
        return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
    }

    // The box that holds this one after `matrix` (rotation, scale and translation).
    Bounds Transformed(const Engine::Mat4& matrix) const {
        const Engine::Vec3 c(matrix * Engine::Vec4(center, 1));
        Engine::Vec3 e(0);
        for (int axis = 0; axis < 3; ++axis) e += glm::abs(Engine::Vec3(matrix[axis])) * extents[axis];
        return {c, e};
    }
};

}  // namespace Render
