#pragma once
// What every collider shares. A collider belongs to its object's layer and joins the nearest enabled
// body of its kind on its object or above it; without one it is static and follows its object when
// code moves it. A trigger never pushes anything (it keeps a collision object of its own, even on a
// body) but rays and overlaps find it unless they ignore triggers. The public fields are live: a
// change reaches Bullet before the next step or query.
#include <array>
#include <memory>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

class btCollisionShape;

namespace Physics {

class Body;
class World;

namespace Detail {
class ShapeHost;
struct Pose;
using Pieces = std::vector<std::unique_ptr<btCollisionShape>>;
}  // namespace Detail

class ColliderBase : public Engine::Component {
public:
    ~ColliderBase() override;

    bool isTrigger = false;

    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value) { isTrigger = value; }
    // Where the collider's frame sits in its object's frame (before scale).
    virtual Engine::Vec3 GetCenter() const = 0;

protected:
    explicit ColliderBase(bool planar);

    void OnEnable() override;
    void OnDisable() override;

    // Every value the pieces are built from (unused entries 0); a change rebuilds them.
    using ShapeParameters = std::array<float, 4>;
    virtual ShapeParameters GetShapeParameters() const = 0;
    // The convex pieces of the shape in the collider's own frame, sized for the object's world scale.
    virtual void BuildPieces(const Engine::Vec3& scale, Detail::Pieces& out) const = 0;
    // The enabled body of this collider's kind nearest up the hierarchy.
    Body* FindBody() const;

private:
    friend class World;
    friend class Body;

    bool IsPlanar() const { return planar; }
    bool CanAttach() const;
    Detail::Pose GetPose() const;
    // The collider's placement relative to `body`, as a compound child.
    Detail::Pose GetPoseIn(const Body& body) const;
    // The fields no longer match what the pieces were built from.
    bool IsShapeStale() const;
    void Attach();
    void Detach();
    // Attaches where it belongs now (after a body appeared or went away above it).
    void Rebind();
    // Follows code-made moves and field changes; called before every step and query.
    void Refresh();

    const bool planar;
    World* world = nullptr;
    Detail::Pieces pieces;
    Engine::Vec3 builtScale{0};
    Engine::Vec3 builtCenter{0};
    ShapeParameters builtParameters{};
    bool builtTrigger = false;
    bool built = false;
    std::unique_ptr<Detail::ShapeHost> ownHost;  // used when static or a trigger
    Body* boundBody = nullptr;                   // the body whose compound holds the pieces, or none
    bool attached = false;
    unsigned seenVersion = 0;
    int slot = -1;
};

}  // namespace Physics
