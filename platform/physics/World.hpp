#pragma once
// The physics world of one runtime: a Bullet dynamics world stepped once per fixed step, after the
// components' FixedUpdate. Bodies and colliders join it when they are enabled and leave it when
// they are disabled or destroyed. Game code reaches it through the queries of Physics.hpp, or as
// `Engine::Runtime::Current().GetService<Physics::World>()`.
#include <memory>
#include <vector>

#include "platform/engine/Runtime.hpp"
#include "platform/physics/Physics.hpp"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btConstraintSolver;
class btConvexShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;

namespace Physics {

class Body;
class ColliderBase;

namespace Detail {
class ShapeHost;
struct QueryFilter;
struct QueryHit;
}  // namespace Detail

class World final : public Engine::Service {
public:
    explicit World(Engine::Runtime& runtime);
    ~World() override;

    // The world of the current runtime, made on first use.
    static World& Get();

    Vec3 GetGravity() const { return gravity; }
    void SetGravity(const Vec3& value);

    bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = Infinity,
                 LayerMask mask = Engine::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                    float maxDistance = Infinity, LayerMask mask = Engine::AllLayers,
                    QueryTriggers triggers = QueryTriggers::Collide);
    bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
                 const Quat& orientation = Quat(1, 0, 0, 0), float maxDistance = Infinity,
                 LayerMask mask = Engine::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    int OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::vector<Collider*>& results,
                       LayerMask mask = Engine::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                      LayerMask mask = Engine::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    bool Raycast2D(const Vec2& origin, const Vec2& direction, RaycastHit2D& hit, float maxDistance = Infinity,
                   LayerMask mask = Engine::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);

    // One simulation step of `step` seconds: code-made moves go in, Bullet steps once, bodies'
    // poses come back to their transforms. The runtime calls it once per fixed step.
    void Simulate(float step);
    // Hands placements changed by code (and reshaped colliders) to Bullet. Every query and every
    // step does this first, so a moved collider is found at its new place at once.
    void SyncTransforms();

    int GetBodyCount() const { return static_cast<int>(bodies.size()); }
    int GetColliderCount() const { return static_cast<int>(colliders.size()); }

private:
    friend class Body;
    friend class ColliderBase;

    void Enroll(Body& body);
    void Withdraw(Body& body);
    void Enroll(ColliderBase& collider);
    void Withdraw(ColliderBase& collider);
    void AddHost(Detail::ShapeHost& host);
    void RemoveHost(Detail::ShapeHost& host);
    void UpdateBounds(Detail::ShapeHost& host);
    // Bodies asleep on something that code moves or removes would hang in the air.
    void WakeAround(const Detail::ShapeHost& host);
    template <class T>
    static void Register(std::vector<T*>& list, T& item, int& slot);
    template <class T>
    static void Unregister(std::vector<T*>& list, int& slot);
    void WriteBack();
    // A body moved by code outside the fixed steps jumps: it is drawn where it was put.
    void SettleJumps();
    void Step();
    bool Sweep(const btConvexShape& shape, const Quat& orientation, const Vec3& origin, const Vec3& direction,
               float maxDistance, const Detail::QueryFilter& filter, Detail::QueryHit& out);
    bool CastRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                 const Detail::QueryFilter& filter, Detail::QueryHit& out);
    int Overlap(const btConvexShape& shape, const Vec3& center, const Quat& orientation,
                std::vector<Collider*>& results, const Detail::QueryFilter& filter);

    Engine::Runtime& runtime;
    Engine::Subscriptions hooks;
    Vec3 gravity{0, -9.81f, 0};
    float dampingStep = 0;  // the step length the bodies' damping was worked out for
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics;
    std::vector<Body*> bodies;             // enabled bodies
    std::vector<ColliderBase*> colliders;  // enabled colliders
    std::vector<ColliderBase*> scratch;    // colliders being handed between bodies
};

}  // namespace Physics
