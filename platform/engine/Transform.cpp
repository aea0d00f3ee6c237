/*
 * Derives a node's world values from its local ones on demand. Tree calls go to the owning
 * GameObject, which holds the parent and child links. Moved marks a node and its descendants
 * stale, and the next world read recomputes through RefreshWorld, bringing stale ancestors up to
 * date first. World setters convert into the parent's space and store local values.
 */
#include "platform/engine/Transform.hpp"

#include "platform/engine/GameObject.hpp"

namespace Engine {

Transform* Transform::GetParent() const {
    return owner.parent ? owner.parent->transform.get() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    owner.SetParent(parent ? &parent->owner : nullptr, worldPositionStays);
}

int Transform::GetChildCount() const {
    return owner.GetChildCount();
}
Transform* Transform::GetChild(int index) const {
    return &owner.GetChild(index).GetTransform();
}
int Transform::GetSiblingIndex() const {
    return owner.GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    owner.SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    owner.SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner.Find(path);
    return found ? &found->GetTransform() : nullptr;
}

void Transform::Moved() {
    // The descendants of a stale node are stale already, because refreshing one refreshes its
    // ancestors first, so the walk can stop here.
    if (worldStale) return;
    worldStale = true;
    for (auto& child : owner.children) child->transform->Moved();
}

void Transform::RefreshWorld() const {
    const Mat4 local = Math::TRS(localPosition, localRotation, localScale);
    const Transform* parent = GetParent();
    world = parent ? parent->GetLocalToWorldMatrix() * local : local;
    worldRotation = parent ? glm::normalize(parent->GetRotation() * localRotation) : localRotation;
    worldStale = false;
    // Counts recomputations, not moves: three moves with no world read between them raise it by
    // one.
    ++version;
}

Mat4 Transform::GetLocalToWorldMatrix() const {
    if (worldStale) RefreshWorld();
    return world;
}

Vec3 Transform::GetPosition() const {
    return Vec3(GetLocalToWorldMatrix()[3]);
}

void Transform::SetPosition(const Vec3& world) {
    const Transform* parent = GetParent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    const Transform* parent = GetParent();
    localPosition = parent ? parent->InverseTransformPoint(position) : position;
    localRotation = glm::normalize(parent ? glm::inverse(parent->GetRotation()) * rotation : rotation);
    // Both parts are written before this one call, so the subtree is walked once.
    Moved();
}

Quat Transform::GetRotation() const {
    if (worldStale) RefreshWorld();
    return worldRotation;
}

void Transform::SetRotation(const Quat& world) {
    const Transform* parent = GetParent();
    SetLocalRotation(parent ? glm::inverse(parent->GetRotation()) * world : world);
}

Vec3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    // Multiplied per axis without regard to rotation: a parent scale of (2, 1, 1) and a local (1,
    // 3, 1) give (2, 3, 1).
    return parent ? parent->GetLossyScale() * localScale : localScale;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    SetRotation(Math::LookRotation(worldTarget - GetPosition(), up));
}

}  // namespace Engine
