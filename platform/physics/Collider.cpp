/*
 * Turns the fields of the 3-D colliders into Bullet shapes, one piece per collider, with the
 * object's scale multiplied into the dimensions. Mirrored (negative) scales and sizes count by
 * their magnitude.
 */
#include "platform/physics/Collider.hpp"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/detail/BulletMath.hpp"

namespace Physics {

using Engine::Vec3;

// The cast relies on FindBody returning only non-planar bodies here; null stays null. A trigger
// also gets an answer, though it never rides the body.
Rigidbody* Collider::GetAttachedRigidbody() const {
    return static_cast<Rigidbody*>(FindBody());
}

void BoxCollider::BuildPieces(const Vec3& scale, Detail::Pieces& out) const {
    const Vec3 half = 0.5f * glm::abs(size * scale);
    auto box = std::make_unique<btBoxShape>(Detail::ToBullet(half));
    // Bullet keeps the margin inside the box; a thin box needs a thinner one.
    const float smallest = std::min({half.x, half.y, half.z});
    // Half extents of 0.5, 0.5 and 0.05 cap the margin at 0.01.
    box->setMargin(std::min(box->getMargin(), 0.2f * smallest));
    out.push_back(std::move(box));
}

void SphereCollider::BuildPieces(const Vec3& scale, Detail::Pieces& out) const {
    const Vec3 magnitude = glm::abs(scale);
    // A sphere must stay round, so the largest axis scale wins: radius 0.5 at scale (1, 2, 3)
    // gives 1.5.
    out.push_back(std::make_unique<btSphereShape>(std::abs(radius) *
                                                  std::max({magnitude.x, magnitude.y, magnitude.z})));
}

void CapsuleCollider::BuildPieces(const Vec3& scale, Detail::Pieces& out) const {
    const int axis = std::clamp(direction, 0, 2);
    const Vec3 magnitude = glm::abs(scale);
    const float across = std::max(magnitude[(axis + 1) % 3], magnitude[(axis + 2) % 3]);
    const float r = std::abs(radius) * across;
    // Bullet's height is the distance between the two cap centres.
    const float between = std::max(std::abs(height) * magnitude[axis] - 2 * r, 0.0f);
    if (axis == 0) {
        out.push_back(std::make_unique<btCapsuleShapeX>(r, between));
    } else if (axis == 1) {
        out.push_back(std::make_unique<btCapsuleShape>(r, between));
    } else {
        out.push_back(std::make_unique<btCapsuleShapeZ>(r, between));
    }
}

}  // namespace Physics
