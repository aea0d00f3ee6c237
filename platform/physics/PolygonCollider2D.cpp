/*
 * Turns flat outlines into convex pieces for Bullet: each path is scaled, cut into triangles, and
 * each triangle becomes a prism one unit deep. The paths are public and may be edited in place, so
 * GetShapeParameters condenses them into four numbers from which the base class can tell that the
 * pieces are out of date.
 */
#include "platform/physics/PolygonCollider2D.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/engine/Portability.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/physics/detail/Triangulate.hpp"

namespace Physics {

namespace {

// The plane's colliders are prisms this deep around z = 0.
constexpr float HalfDepth = 0.5f;
// Bullet adds a hull's margin outside its points, so a large one would visibly swell the outline.
constexpr float PrismMargin = 0.005f;

// Each corner is added at both depths, six points in all. The `false` puts off the bounds update,
// so recalcLocalAabb must follow the last point.
std::unique_ptr<btCollisionShape> MakePrism(const std::array<Engine::Vec2, 3>& corners) {
    auto prism = std::make_unique<btConvexHullShape>();
    for (const Engine::Vec2& corner : corners) {
        prism->addPoint(btVector3(corner.x, corner.y, -HalfDepth), false);
        prism->addPoint(btVector3(corner.x, corner.y, HalfDepth), false);
    }
    prism->recalcLocalAabb();
    prism->setMargin(PrismMargin);
    return prism;
}

}  // namespace

// The downcast relies on FindBody returning bodies of the collider's own kind, here the planar
// one. Null stays null.
Rigidbody2D* Collider2D::GetAttachedRigidbody() const {
    return static_cast<Rigidbody2D*>(FindBody());
}

void PolygonCollider2D::SetPathCount(int count) {
    paths.resize(static_cast<std::size_t>(std::max(count, 0)));
}

// The fallback is static so that the returned reference outlives the call. A reference to a real
// path lasts until `paths` is resized.
const std::vector<Engine::Vec2>& PolygonCollider2D::GetPath(int index) const {
    static const std::vector<Engine::Vec2> None;
    return index >= 0 && index < GetPathCount() ? paths[static_cast<std::size_t>(index)] : None;
}

void PolygonCollider2D::SetPath(int index, std::vector<Engine::Vec2> points) {
    if (index < 0 || index >= GetPathCount()) return;
    paths[static_cast<std::size_t>(index)] = std::move(points);
}

int PolygonCollider2D::GetTotalPointCount() const {
    std::size_t total = 0;
    for (const auto& path : paths) total += path.size();
    return static_cast<int>(total);
}

// The outline's size and a hash of its points, each hash half an exact float, so any edit shows.
ColliderBase::ShapeParameters PolygonCollider2D::GetShapeParameters() const {
    std::uint32_t hash = 2166136261u;
    for (const auto& path : paths) {
        for (const Engine::Vec2& point : path) {
            // Hashes the bits, not the values, so 0 and -0 differ; that costs at most a needless
            // rebuild.
            for (const float value : {point.x, point.y}) {
                hash = (hash ^ Engine::Portable::BitCast<std::uint32_t>(value)) * 16777619u;
            }
        }
        // Keeps the split between paths visible: moving the last point of one path to the start of
        // the next changes neither the counts nor the order of the points.
        hash = (hash ^ 0xffu) * 16777619u;  // path boundary
    }
    // A float is exact for whole numbers up to 2^24, too few for 32 bits. Hash 0x12345678 is
    // stored as 22136 and 4660.
    return {static_cast<float>(paths.size()), static_cast<float>(GetTotalPointCount()),
            static_cast<float>(hash & 0xffffu), static_cast<float>(hash >> 16)};
}

void PolygonCollider2D::BuildPieces(const Engine::Vec3& scale, Detail::Pieces& out) const {
    std::vector<Engine::Vec2> scaled;
    std::vector<std::array<int, 3>> triangles;
    for (const auto& path : paths) {
        scaled.clear();
        // The z scale is left out, so the prisms keep their depth.
        for (const Engine::Vec2& point : path) scaled.emplace_back(point.x * scale.x, point.y * scale.y);
        triangles.clear();
        Detail::Triangulate(scaled, triangles);
        for (const auto& [a, b, c] : triangles) {
            out.push_back(MakePrism({scaled[static_cast<std::size_t>(a)], scaled[static_cast<std::size_t>(b)],
                                     scaled[static_cast<std::size_t>(c)]}));
        }
    }
}

}  // namespace Physics
