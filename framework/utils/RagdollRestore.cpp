/*
 * Takes a snapshot of the local poses of a ragdoll's bodies and puts them back later, with bulk
 * switches for velocity, kinematic state, triggers and layers. Save fills three parallel lists,
 * one entry per body, and Restore reads them by the same index. The hierarchy is searched once and
 * the component lists are reused.
 */
#include "framework/utils/RagdollRestore.hpp"

#include "framework/utils/Extensions.hpp"

namespace Pellum::Utils {

template <class BodyType, class ColliderType>
void RagdollRestore<BodyType, ColliderType>::EnsureCached() {
    // Once the flag is set the hierarchy is not searched again, so bodies or colliders added
    // afterwards are not picked up here.
    if (cached) return;
    cached = true;
    Engine::GameObject& root = GetGameObject();
    cachedRootBody = root.GetComponent<BodyType>();
    cachedRootCollider = root.GetComponent<ColliderType>();
    std::vector<BodyType*> bodies;
    root.GetComponentsInChildren(bodies);
    // The raw pointers go into lists of references, which are checked for null when used, so a
    // destroyed component is skipped.
    cachedBodies.assign(bodies.begin(), bodies.end());
    std::vector<ColliderType*> colliders;
    root.GetComponentsInChildren(colliders);
    cachedColliders.assign(colliders.begin(), colliders.end());
}

template <class BodyType, class ColliderType>
void RagdollRestore<BodyType, ColliderType>::Save() {
    // Cleared together, so a second Save replaces the first and the lists stay the same length.
    transforms.clear();
    positions.clear();
    rotations.clear();
    // The root is recorded too, which leaves the choice of moving it to Restore.
    ForEachBody(true, [this](BodyType& body) {
        Engine::Transform& node = body.GetTransform();
        transforms.emplace_back(&body.GetGameObject());
        positions.push_back(node.GetLocalPosition());
        rotations.push_back(node.GetLocalRotation());
    });
}

template <class BodyType, class ColliderType>
void RagdollRestore<BodyType, ColliderType>::Restore(bool withRoot) {
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        Engine::GameObject* node = transforms[i].Get();
        // Skipping a vanished node or the root does not disturb the others, as the index still
        // advances. Before the first Save the lists are empty and nothing moves.
        if (!node || (!withRoot && node == &GetGameObject())) continue;
        // Only the pose is written back; velocities are left to ResetVelocity.
        node->GetTransform().SetLocalPosition(positions[i]);
        node->GetTransform().SetLocalRotation(rotations[i]);
    }
}

template <class BodyType, class ColliderType>
void RagdollRestore<BodyType, ColliderType>::ResetVelocity(bool withRoot) {
    ForEachBody(withRoot, [](BodyType& body) { Extensions::ResetVelocity(body); });
}

template <class BodyType, class ColliderType>
void RagdollRestore<BodyType, ColliderType>::SetKinematic(bool isKinematic, bool withRoot) {
    ForEachBody(withRoot, [isKinematic](BodyType& body) { body.SetKinematic(isKinematic); });
}

template <class BodyType, class ColliderType>
void RagdollRestore<BodyType, ColliderType>::SetIsTrigger(bool isTrigger, bool withRoot) {
    EnsureCached();
    for (const Engine::Ref<ColliderType>& ref : cachedColliders) {
        ColliderType* collider = ref.Get();
        if (!collider || (!withRoot && ref == cachedRootCollider)) continue;
        collider->SetTrigger(isTrigger);
    }
}

template <class BodyType, class ColliderType>
void RagdollRestore<BodyType, ColliderType>::SetLayer(int layer, bool withRoot) {
    ForEachBody(withRoot, [layer](BodyType& body) { body.GetGameObject().SetLayer(layer); });
}

// The member definitions live in this source file, so other files can link only against the pairs
// instantiated here; another pair needs its own line.
template class RagdollRestore<Physics::Rigidbody, Physics::Collider>;
template class RagdollRestore<Physics::Rigidbody2D, Physics::Collider2D>;

void RagdollRestore3D::SetActive(bool isActive, bool withRoot) {
    // Switches the game object that carries the body, not just the body.
    ForEachBody(withRoot, [isActive](Physics::Rigidbody& body) { body.GetGameObject().SetActive(isActive); });
}

}  // namespace Pellum::Utils
