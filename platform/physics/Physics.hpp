#pragma once
// The physics vocabulary and the queries of game code over the current runtime's physics world:
// rays, sweeps and overlaps with layer masks, and the gravity vector.
#include <limits>
#include <vector>

#include "platform/engine/Layers.hpp"
#include "platform/engine/Math.hpp"

namespace Engine {
class GameObject;
}

namespace Physics {

class Collider;
class Collider2D;
class Rigidbody;
class Rigidbody2D;

using Engine::LayerMask;
using Engine::Quat;
using Engine::Vec2;
using Engine::Vec3;

// How AddForce and AddTorque change a body: Force and Acceleration act over one fixed step (Force
// is divided by the mass), Impulse and VelocityChange act at once (Impulse is divided by the mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };
enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode { Discrete, Continuous };
// Whether a query reports trigger colliders; by default it does.
enum class QueryTriggers { Collide, Ignore };

// Bit flags of Rigidbody::constraints.
struct RigidbodyConstraints {
    enum Flags : unsigned {
        None = 0,
        FreezePositionX = 1u << 1,
        FreezePositionY = 1u << 2,
        FreezePositionZ = 1u << 3,
        FreezeRotationX = 1u << 4,
        FreezeRotationY = 1u << 5,
        FreezeRotationZ = 1u << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
};

// Bit flags of Rigidbody2D::constraints.
struct RigidbodyConstraints2D {
    enum Flags : unsigned {
        None = 0,
        FreezePositionX = 1u << 0,
        FreezePositionY = 1u << 1,
        FreezeRotation = 1u << 2,
        FreezeAll = FreezePositionX | FreezePositionY | FreezeRotation,
    };
};

inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// What a ray or a sweep hit; all zero when it hit nothing. The pointers stay valid for this frame.
struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
    Engine::GameObject* gameObject = nullptr;

    // The body the hit collider moves with, if any.
    Rigidbody* GetRigidbody() const;
};

struct RaycastHit2D {
    Vec2 point{0};
    Vec2 normal{0};
    float distance = 0;
    Collider2D* collider = nullptr;
    Engine::GameObject* gameObject = nullptr;

    Rigidbody2D* GetRigidbody() const;
};

// ---- queries over the current runtime's world (see World for the same as members) ----

bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = Infinity,
             LayerMask mask = Engine::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance = Infinity,
             LayerMask mask = Engine::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                float maxDistance = Infinity, LayerMask mask = Engine::AllLayers,
                QueryTriggers triggers = QueryTriggers::Collide);
bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction, RaycastHit& hit,
             const Quat& orientation = Quat(1, 0, 0, 0), float maxDistance = Infinity,
             LayerMask mask = Engine::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
// Fills `results` (cleared first) with every collider touching the capsule around the segment
// p0–p1; returns their number.
int OverlapCapsule(const Vec3& point0, const Vec3& point1, float radius, std::vector<Collider*>& results,
                   LayerMask mask = Engine::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
int OverlapSphere(const Vec3& center, float radius, std::vector<Collider*>& results,
                  LayerMask mask = Engine::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);
bool Raycast2D(const Vec2& origin, const Vec2& direction, RaycastHit2D& hit, float maxDistance = Infinity,
               LayerMask mask = Engine::AllLayers, QueryTriggers triggers = QueryTriggers::Collide);

Vec3 GetGravity();
void SetGravity(const Vec3& gravity);

}  // namespace Physics
