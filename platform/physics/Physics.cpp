/*
 * Forwards the free query and gravity functions to the World of the current runtime, which is
 * looked up through World::Get() on each call, so no state is held here. The hit structures go the
 * other way: they lead from a query result back to the body, by way of the collider they point to.
 */
#include "platform/physics/Physics.hpp"

#include "platform/physics/Collider.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/World.hpp"

namespace Physics {

// A miss leaves `collider` null, so asking an empty hit for its body gives null too. The body is
// looked up at each call and not stored in the hit.
Rigidbody* RaycastHit::GetRigidbody() const {
    return collider ? collider->GetAttachedRigidbody() : nullptr;
}

Rigidbody2D* RaycastHit2D::GetRigidbody() const {
    return collider ? collider->GetAttachedRigidbody() : nullptr;
}

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance, LayerMask mask,
             QueryTriggers triggers) {
    return World::Get().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

// For callers that need just a yes or no. The hit is filled into a local and dropped, so this
// costs as much as the full query.
bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask,
             QueryTriggers triggers) {
    RaycastHit hit;
    return World::Get().Raycast(origin, direction, hit, maxDistance, mask, triggers);
}

bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit, float maxDistance,
                LayerMask mask, QueryTriggers triggers) {
    return World::Get().SphereCast(origin, radius, direction, hit, maxDistance, mask, triggers);
}

bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
             const Quat& orientation, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    return World::Get().BoxCast(center, halfExtents, direction, hit, orientation, maxDistance, mask,
                                triggers);
}

int OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::vector<Collider*>& results,
                   LayerMask mask, QueryTriggers triggers) {
    return World::Get().OverlapCapsule(point0, point1, radius, results, mask, triggers);
}

int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results, LayerMask mask,
                  QueryTriggers triggers) {
    return World::Get().OverlapSphere(center, radius, results, mask, triggers);
}

bool Raycast2D(const Vec2& origin, const Vec2& direction, RaycastHit2D& hit, float maxDistance,
               LayerMask mask, QueryTriggers triggers) {
    return World::Get().Raycast2D(origin, direction, hit, maxDistance, mask, triggers);
}

Vec3 GetGravity() {
    return World::Get().GetGravity();
}

// Reaches further than one setting: the World also passes the new vector, scaled per body, to the
// bodies it has enrolled.
void SetGravity(const Vec3& gravity) {
    World::Get().SetGravity(gravity);
}

}  // namespace Physics
