#pragma once
// Remembers the local poses of a ragdoll's rigid bodies and puts them back, and switches the physics
// flags of all its bodies and colliders together. The forms WithRoot act on every body or collider,
// the forms WithoutRoot skip the one on the component's own object. The 3-D and 2-D kinds differ only
// in the physics types they drive.
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace Pellum::Utils {

template <class BodyType, class ColliderType>
class RagdollRestore : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::GameObject>> transforms;
    std::vector<Engine::Vec3> positions;
    std::vector<Engine::Quat> rotations;

    // The local pose of every body's node, in hierarchy order.
    void Save();
    // Back to the saved poses: nothing before the first Save; nodes destroyed since are skipped and
    // bodies added since keep their pose.
    void RestoreWithRoot() { Restore(true); }
    void RestoreWithoutRoot() { Restore(false); }
    void ResetVelocityWithRoot() { ResetVelocity(true); }
    void ResetVelocityWithoutRoot() { ResetVelocity(false); }
    void SetKinematicWithRoot(bool isKinematic) { SetKinematic(isKinematic, true); }
    void SetKinematicWithoutRoot(bool isKinematic) { SetKinematic(isKinematic, false); }
    void SetIsTriggerWithRoot(bool isTrigger) { SetIsTrigger(isTrigger, true); }
    void SetIsTriggerWithoutRoot(bool isTrigger) { SetIsTrigger(isTrigger, false); }
    void SetLayerWithRoot(int layer) { SetLayer(layer, true); }
    void SetLayerWithoutRoot(int layer) { SetLayer(layer, false); }

protected:
    // Every live body, without the root's unless `withRoot`.
    template <class Action>
    void ForEachBody(bool withRoot, Action action);

private:
    // Looked up on first use and then kept.
    void EnsureCached();
    void Restore(bool withRoot);
    void ResetVelocity(bool withRoot);
    void SetKinematic(bool isKinematic, bool withRoot);
    void SetIsTrigger(bool isTrigger, bool withRoot);
    void SetLayer(int layer, bool withRoot);

    Engine::Ref<BodyType> cachedRootBody;
    Engine::Ref<ColliderType> cachedRootCollider;
    std::vector<Engine::Ref<BodyType>> cachedBodies;
    std::vector<Engine::Ref<ColliderType>> cachedColliders;
    bool cached = false;
};

class RagdollRestore3D : public RagdollRestore<Physics::Rigidbody, Physics::Collider> {
public:
    void SetActiveWithRoot(bool isActive) { SetActive(isActive, true); }
    void SetActiveWithoutRoot(bool isActive) { SetActive(isActive, false); }

private:
    void SetActive(bool isActive, bool withRoot);
};

class RagdollRestore2D : public RagdollRestore<Physics::Rigidbody2D, Physics::Collider2D> {};

// ---- templates ----

template <class BodyType, class ColliderType>
template <class Action>
void RagdollRestore<BodyType, ColliderType>::ForEachBody(bool withRoot, Action action) {
    EnsureCached();
    for (const Engine::Ref<BodyType>& ref : cachedBodies) {
        BodyType* body = ref.Get();
        if (!body || (!withRoot && ref == cachedRootBody)) continue;
        action(*body);
    }
}

extern template class RagdollRestore<Physics::Rigidbody, Physics::Collider>;
extern template class RagdollRestore<Physics::Rigidbody2D, Physics::Collider2D>;

}  // namespace Pellum::Utils
