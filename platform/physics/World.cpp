/*
 * Owns the Bullet world and keeps it and the game objects in agreement. A step first brings
 * code-made moves and field changes into Bullet through SyncTransforms, simulates, and then
 * carries the results back with WriteBack; a query synchronises in the same way before it asks
 * Bullet. Query callbacks filter first by broadphase group and then by collider, which they find
 * through the ShapeHost in the object's user pointer. Bodies and colliders sit in two unordered
 * lists and store their own index there, so joining and leaving take constant time.
 */
#include "platform/physics/World.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/Body.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/detail/BulletMath.hpp"
#include "platform/physics/detail/ShapeHost.hpp"

namespace Physics {
namespace Detail {

// Rays and sweeps are cut at this length: Bullet needs an end point.
constexpr float MaxQueryDistance = 1e5f;
// Smaller pools than Bullet's defaults: a phone scene has tens of bodies, and tests make many worlds.
constexpr int PoolSize = 1024;

// Filters in two stages: the proxy test drops whole objects of the wrong group before any exact
// test, and the collider test then settles triggers and layer. The callbacks keep a reference to
// it, so it must outlive the query.
struct QueryFilter {
    int groups;
    LayerMask mask;
    QueryTriggers triggers;

    bool Accepts(const btBroadphaseProxy* proxy) const {
        return (proxy->m_collisionFilterGroup & groups) != 0;
    }
    bool Accepts(const ColliderBase* collider) const {
        // A hit without an owner is refused as well. Trigger state and layer are read at query
        // time, so a change counts at once.
        if (!collider || (triggers == QueryTriggers::Ignore && collider->IsTrigger())) return false;
        return (mask & Engine::Layers::MaskOf(collider->GetGameObject().GetLayer())) != 0;
    }
};

// The result in Bullet's types, shared by 3-D and 2-D queries. The public queries cast `collider`
// to the family that their group admits.
struct QueryHit {
    ColliderBase* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    float distance = 0;
};

namespace {

// Compound hits carry the child index; a single piece has none.
ColliderBase* OwnerOf(const btCollisionObject* object, int childIndex) {
    // Needs a ShapeHost in the user pointer. The query object of Overlap has none, so
    // OverlapCallback must pick the other object before it calls this.
    return static_cast<const ShapeHost*>(object->getUserPointer())->GetOwner(childIndex);
}

int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    // Bullet puts the index of a compound's child into m_triangleIndex; 0 stands for the sole
    // piece when there is no info.
    return info ? info->m_triangleIndex : 0;
}

btVector3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
    // A normal is a direction, so the rotation alone takes it to world space.
    return inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
}

// Closest hit whose collider passes the filter; the layer test is per compound child, because the
// colliders of one body may sit on objects of different layers.
struct RayCallback final : btCollisionWorld::RayResultCallback {
    explicit RayCallback(const QueryFilter& filter) : filter(filter) {}

    // Replaces Bullet's own group and mask test, so the callback's inherited filter fields have no
    // say.
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool inWorldSpace) override {
        ColliderBase* owner = OwnerOf(result.m_collisionObject, ChildIndexOf(result.m_localShapeInfo));
        // Returning the old fraction leaves the search range as it was, so a refused collider does
        // not hide what lies behind it. With triggers ignored, a trigger at 0.2 is passed over, a
        // wall at 0.5 is taken, and a later report at 0.7 is dropped.
        if (!filter.Accepts(owner) || result.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        collider = owner;
        normal = WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, inWorldSpace);
        return m_closestHitFraction;
    }

    const QueryFilter& filter;
    ColliderBase* collider = nullptr;
    btVector3 normal{0, 0, 0};
};

// Follows the closest-hit rule of RayCallback but also keeps the point: a ray's hit point follows
// from its fraction, whereas a swept shape touches away from the path of its centre.
struct SweepCallback final : btCollisionWorld::ConvexResultCallback {
    explicit SweepCallback(const QueryFilter& filter) : filter(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool inWorldSpace) override {
        ColliderBase* owner = OwnerOf(result.m_hitCollisionObject, ChildIndexOf(result.m_localShapeInfo));
        if (!filter.Accepts(owner) || result.m_hitFraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        collider = owner;
        point = result.m_hitPointLocal;  // Bullet reports the sweep's hit point in world space
        normal = WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, inWorldSpace);
        return m_closestHitFraction;
    }

    const QueryFilter& filter;
    ColliderBase* collider = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
};

// Collects touching colliders. Bullet reports contact points, several for one pair of shapes, so a
// collider is looked up in the results before it is added.
struct OverlapCallback final : btCollisionWorld::ContactResultCallback {
    OverlapCallback(const QueryFilter& filter, const btCollisionObject& query,
                    std::vector<Collider*>& results)
        : filter(filter), query(query), results(results) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter.Accepts(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int indexA,
                             const btCollisionObjectWrapper* b, int, int indexB) override {
        // Bullet may hand over the query object on either side; the other side supplies both the
        // object and the child index.
        const bool queryIsA = a->getCollisionObject() == &query;
        const btCollisionObject* other = queryIsA ? b->getCollisionObject() : a->getCollisionObject();
        ColliderBase* owner = OwnerOf(other, queryIsA ? indexB : indexA);
        // Bullet also reports points that are close but still apart, with a positive distance.
        // Exactly 0 counts as touching.
        if (point.getDistance() > 0 || !filter.Accepts(owner)) return 0;
        // The cast holds because both overlap queries pass Groups3D.
        auto* collider = static_cast<Collider*>(owner);
        if (std::find(results.begin(), results.end(), collider) == results.end()) results.push_back(collider);
        return 0;
    }

    const QueryFilter& filter;
    const btCollisionObject& query;
    std::vector<Collider*>& results;
};

// Surfaces meet with the mean of their friction and bounce, as game designers expect; Bullet's own
// product makes two default surfaces far slipperier than either.
btScalar CombineFrictionByMean(const btCollisionObject* a, const btCollisionObject* b) {
    // Friction 0.5 on both sides gives 0.5, where the product would give 0.25.
    return (a->getFriction() + b->getFriction()) * 0.5f;
}

// A bounce of 1 against 0 gives 0.5, where the product would give 0.
btScalar CombineRestitutionByMean(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// Wakes the sleeping bodies whose bounds meet the given ones.
struct WakeCallback final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Bodies that are already awake are left alone, since activate() would also restart their
        // countdown to sleep.
        if (object->getActivationState() == ISLAND_SLEEPING && !object->isStaticOrKinematicObject()) {
            object->activate();
        }
        return true;
    }
};

// Needs a real hit, as the collider is dereferenced unchecked. The downcast relies on the caller
// having queried with Groups3D.
void FillHit(const QueryHit& found, RaycastHit& hit) {
    hit.point = ToEngine(found.point);
    hit.normal = ToEngine(found.normal);
    hit.distance = found.distance;
    hit.collider = static_cast<Collider*>(found.collider);
    hit.gameObject = &found.collider->GetGameObject();
}

}  // namespace
}  // namespace Detail

using namespace Detail;

World::World(Engine::Runtime& runtime) : runtime(runtime), dampingStep(runtime.GetTime().fixedDeltaTime) {
    // These two hooks are globals of Bullet, shared by all worlds in the process. Each world sets
    // the same functions, so making several does no harm.
    gCalculateCombinedFrictionCallback = CombineFrictionByMean;
    gCalculateCombinedRestitutionCallback = CombineRestitutionByMean;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PoolSize;
    // The order is fixed by raw pointers: the dispatcher uses the configuration, and the world
    // uses all four parts, so it must also be destroyed before them.
    configuration = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                         configuration.get());
    dynamics->setGravity(ToBullet(gravity));
    // Static colliders move only when code moves them, and then their bounds are updated at once.
    dynamics->setForceUpdateAllAabbs(false);
    bodies.reserve(256);
    colliders.reserve(512);
    scratch.reserve(64);
    hooks.Add(runtime.GetHooks(Engine::Phase::Physics), this, &World::Step);
    // At the head of the frame, before its steps: whatever moved a body since the last step was code
    // outside the steps (the frame's updates, or anything between frames).
    hooks.Add(runtime.GetHooks(Engine::Phase::Input), this, &World::SettleJumps);
}

World::~World() = default;

void World::Step() {
    Simulate(runtime.GetTime().fixedDeltaTime);
}

World& World::Get() {
    return Engine::Runtime::Current().GetService<World>();
}

void World::SetGravity(const Vec3& value) {
    gravity = value;
    // Bullet's setGravity also hands the unscaled vector to active bodies, unless they opt out, so
    // the loop has to come second. With gravity (0, -10, 0), a scale of 0.5 gives (0, -5, 0) and a
    // Rigidbody with useGravity off gets zero.
    dynamics->setGravity(ToBullet(value));
    for (Body* body : bodies) body->rigid->setGravity(ToBullet(value * body->GetGravityScale()));
}

// ---- stepping ----

void World::Simulate(float step) {
    if (step <= 0) return;
    // Must come before the step: otherwise it would start from old poses, and WriteBack would
    // overwrite what code had moved.
    SyncTransforms();
    // The damping set on a body depends on the step length, so it is worked out again when the
    // length changes, and before the step that uses it.
    if (step != dampingStep) {
        dampingStep = step;
        for (Body* body : bodies) body->ApplyDamping(step);
    }
    dynamics->stepSimulation(step, 0);  // no sub-steps: exactly one step of `step` seconds
    WriteBack();
}

// Bodies go first because a collider may be placed relative to its body. Queries run this too, so
// a frame with many rays walks both lists many times.
void World::SyncTransforms() {
    for (Body* body : bodies) body->Refresh();
    for (ColliderBase* collider : colliders) collider->Refresh();
}

// Awake dynamic bodies alone push their pose: sleeping ones have not moved, and kinematic ones are
// driven by code. The record is taken for all bodies, since SettleJumps compares against it.
void World::WriteBack() {
    for (Body* body : bodies) {
        if (body->IsDynamic() && body->rigid->isActive()) body->PushPose();
        body->stepped.Record(body->GetTransform());
    }
}

void World::SettleJumps() {
    for (Body* body : bodies) {
        // A transform that differs from the last record was moved outside the steps, so its record
        // restarts from where it is now.
        if (!body->stepped.IsCurrent(body->GetTransform())) body->stepped.Reset(body->GetTransform());
    }
}

// ---- membership ----

void World::AddHost(ShapeHost& host) {
    if (host.inWorld) return;
    btCollisionObject& object = host.GetObject();
    // A rigid body has to go through addRigidBody to be simulated. That call also gives a dynamic
    // body the world's unscaled gravity, unless it opts out, so a scaled one must be set
    // afterwards.
    if (btRigidBody* body = btRigidBody::upcast(&object)) {
        dynamics->addRigidBody(body, host.group, host.mask);
    } else {
        dynamics->addCollisionObject(&object, host.group, host.mask);
    }
    host.inWorld = true;
}

void World::RemoveHost(ShapeHost& host) {
    if (!host.inWorld) return;
    // Waking comes first because it reads the broadphase proxy, which the removal destroys.
    // Sleeping bodies that rested on this host would otherwise stay hanging in the air.
    WakeAround(host);
    dynamics->removeCollisionObject(&host.GetObject());
    host.inWorld = false;
}

// Needed after code moves a host, because the world is set not to refresh the bounds of inactive
// objects by itself.
void World::UpdateBounds(ShapeHost& host) {
    if (host.inWorld) dynamics->updateSingleAabb(&host.GetObject());
}

void World::WakeAround(const ShapeHost& host) {
    if (!host.inWorld) return;
    // These are the bounds of the last update. Called before UpdateBounds, this wakes the
    // neighbours of the old place; called after it, those of the new one.
    const btBroadphaseProxy& proxy = *host.GetObject().getBroadphaseHandle();
    WakeCallback callback;
    broadphase->aabbTest(proxy.m_aabbMin, proxy.m_aabbMax, callback);
}

// A slot of -1 means not listed, and a second call does nothing. The list keeps a bare pointer, so
// the item must be withdrawn before it is destroyed.
template <class T>
void World::Register(std::vector<T*>& list, T& item, int& slot) {
    if (slot >= 0) return;
    slot = static_cast<int>(list.size());
    list.push_back(&item);
}

// Fills the gap with the last item: taking B out of A, B, C, D moves D to slot 1 and leaves A, D,
// C. `slot` refers to the item's own field, so it is set to -1 at the very end; that also covers
// removing the last item, which is first written over itself.
template <class T>
void World::Unregister(std::vector<T*>& list, int& slot) {
    if (slot < 0) return;
    T* last = list.back();
    list[static_cast<std::size_t>(slot)] = last;
    last->slot = slot;
    list.pop_back();
    slot = -1;
}

void World::Enroll(Body& body) {
    Register(bodies, body, body.slot);
}
void World::Withdraw(Body& body) {
    Unregister(bodies, body.slot);
}
void World::Enroll(ColliderBase& collider) {
    Register(colliders, collider, collider.slot);
}
void World::Withdraw(ColliderBase& collider) {
    Unregister(colliders, collider.slot);
}

// ---- queries ----

bool World::CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, const QueryFilter& filter,
                    QueryHit& out) {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN distance is refused too. A refused ray returns before
    // the cost of synchronising.
    if (length < Engine::Math::Epsilon || !(maxDistance > 0)) return false;
    SyncTransforms();
    const float distance = std::min(maxDistance, MaxQueryDistance);
    const btVector3 from = ToBullet(origin);
    // The direction need not have unit length. From the origin along (0, 0, 2) with a maximum of
    // 10, the ray ends at (0, 0, 10), and a hit at fraction 0.3 lies at (0, 0, 3), distance 3.
    const btVector3 to = ToBullet(origin + direction / length * distance);
    RayCallback callback(filter);
    dynamics->rayTest(from, to, callback);
    if (!callback.collider) return false;
    out.collider = callback.collider;
    out.point = from.lerp(to, callback.m_closestHitFraction);
    out.normal = callback.normal;
    out.distance = callback.m_closestHitFraction * distance;
    return true;
}

bool World::Sweep(const btConvexShape& shape, const Quat& orientation, const Vec3& origin,
                  const Vec3& direction, float maxDistance, const QueryFilter& filter, QueryHit& out) {
    const float length = glm::length(direction);
    if (length < Engine::Math::Epsilon || !(maxDistance > 0)) return false;
    SyncTransforms();
    const float distance = std::min(maxDistance, MaxQueryDistance);
    const btQuaternion rotation = ToBullet(glm::normalize(orientation));
    // Both ends share one rotation, so the shape slides without turning.
    const btTransform from(rotation, ToBullet(origin));
    const btTransform to(rotation, ToBullet(origin + direction / length * distance));
    SweepCallback callback(filter);
    dynamics->convexSweepTest(&shape, from, to, callback, 0);
    if (!callback.collider) return false;
    out.collider = callback.collider;
    out.point = callback.point;
    out.normal = callback.normal;
    // This is how far the shape's centre travelled, not the distance to the contact point: a
    // sphere of radius 0.5 sent straight at a wall 10 away reports about 9.5.
    out.distance = callback.m_closestHitFraction * distance;
    return true;
}

int World::Overlap(const btConvexShape& shape, const Vec3& center, const Quat& orientation,
                   std::vector<Collider*>& results, const QueryFilter& filter) {
    results.clear();
    SyncTransforms();
    // A temporary object that does not join the world; contactTest needs just its shape and
    // transform. The const_cast is there because Bullet's setter takes a non-const shape.
    btCollisionObject query;
    query.setCollisionShape(const_cast<btConvexShape*>(&shape));
    query.setWorldTransform(btTransform(ToBullet(orientation), ToBullet(center)));
    OverlapCallback callback(filter, query, results);
    dynamics->contactTest(&query, callback);
    return static_cast<int>(results.size());
}

bool World::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                    LayerMask mask, QueryTriggers triggers) {
    // Reset up front, so a miss leaves an empty hit and not the caller's previous one.
    hit = RaycastHit{};
    QueryHit found;
    if (!CastRay(origin, direction, maxDistance, {Groups3D, mask, triggers}, found)) return false;
    FillHit(found, hit);
    return true;
}

bool World::SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                       float maxDistance, LayerMask mask, QueryTriggers triggers) {
    hit = RaycastHit{};
    // A negative radius counts as 0, which sweeps a single point.
    const btSphereShape sphere(std::max(radius, 0.0f));
    QueryHit found;
    if (!Sweep(sphere, Engine::Math::Identity(), origin, direction, maxDistance, {Groups3D, mask, triggers},
               found)) {
        return false;
    }
    FillHit(found, hit);
    return true;
}

bool World::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                    const Quat& orientation, float maxDistance, LayerMask mask, QueryTriggers triggers) {
    hit = RaycastHit{};
    // Negative extents describe the same box, so their sign is dropped.
    const btBoxShape box(ToBullet(glm::abs(halfExtents)));
    QueryHit found;
    if (!Sweep(box, orientation, center, direction, maxDistance, {Groups3D, mask, triggers}, found))
        return false;
    FillHit(found, hit);
    return true;
}

int World::OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius,
                          std::vector<Collider*>& results, LayerMask mask, QueryTriggers triggers) {
    const Vec3 axis = point1 - point0;
    const float length = glm::length(axis);
    // Bullet's capsule lies along y; turn y onto the segment.
    const btQuaternion turn = length > Engine::Math::Epsilon
                                  ? shortestArcQuat(btVector3(0, 1, 0), ToBullet(axis / length))
                                  : btQuaternion::getIdentity();
    // Bullet's height runs between the centres of the caps, which is the segment's length. Points
    // (0, 0, 0) and (0, 2, 0) with radius 0.5 give height 2 around (0, 1, 0), reaching from y =
    // -0.5 to 2.5. Points that coincide skip the division above and give a sphere.
    const btCapsuleShape capsule(std::max(radius, 0.0f), length);
    return Overlap(capsule, (point0 + point1) * 0.5f, ToEngine(turn), results, {Groups3D, mask, triggers});
}

int World::OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results, LayerMask mask,
                         QueryTriggers triggers) {
    const btSphereShape sphere(std::max(radius, 0.0f));
    return Overlap(sphere, center, Engine::Math::Identity(), results, {Groups3D, mask, triggers});
}

bool World::Raycast2D(const Vec2& origin, const Vec2& direction, RaycastHit2D& hit, float maxDistance,
                      LayerMask mask, QueryTriggers triggers) {
    hit = RaycastHit2D{};
    QueryHit found;
    // The ray runs at z = 0, through the middle of the prisms, and Groups2D keeps 3-D colliders
    // out.
    if (!CastRay({origin, 0}, {direction, 0}, maxDistance, {Groups2D, mask, triggers}, found)) return false;
    hit.point = {found.point.x(), found.point.y()};
    const Vec2 normal(found.normal.x(), found.normal.y());
    // Dropping z can shorten the normal, so it is brought back to unit length; one with no part in
    // the plane becomes zero instead of a division by zero.
    hit.normal = glm::length(normal) > Engine::Math::Epsilon ? glm::normalize(normal) : Vec2(0);
    hit.distance = found.distance;
    hit.collider = static_cast<Collider2D*>(found.collider);
    hit.gameObject = &found.collider->GetGameObject();
    return true;
}

}  // namespace Physics
