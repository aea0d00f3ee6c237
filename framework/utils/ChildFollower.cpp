#include "framework/utils/ChildFollower.hpp"

#include "platform/engine/Transform.hpp"

namespace Pellum::Utils {

namespace {
// Turns a node about its own position.
void RotateInPlace(Engine::Transform& node, const Engine::Vec3& axis, float degrees) {
    node.SetRotation(Engine::Math::AngleAxis(degrees, axis) * node.GetRotation());
}
}  // namespace

void ChildFollower::Save() {
    Engine::GameObject* node = child.Get();
    if (!node) return;
    originalLocalPosition = node->GetTransform().GetLocalPosition();
    originalLocalRotation = node->GetTransform().GetLocalRotation();
}

void ChildFollower::Restore() {
    Engine::GameObject* node = child.Get();
    if (!node) return;
    Engine::Transform& own = GetTransform();
    Engine::Transform& target = node->GetTransform();
    // Every axis and placement is read at the moment of its step: each step moves what the next reads.
    own.SetPosition(target.GetPosition());
    const Engine::Vec3 euler = Engine::Math::ToEuler(originalLocalRotation);
    RotateInPlace(target, target.GetForward(), -euler.z);
    RotateInPlace(target, target.GetRight(), -euler.x);
    RotateInPlace(target, target.GetUp(), -euler.y);
    own.SetRotation(target.GetRotation());
    own.Translate(own.GetRight() * -originalLocalPosition.x);
    own.Translate(own.GetUp() * -originalLocalPosition.y);
    own.Translate(own.GetForward() * -originalLocalPosition.z);
    target.SetLocalRotation(originalLocalRotation);
    target.SetLocalPosition(originalLocalPosition);
}

}  // namespace Pellum::Utils
