/*
 * Turns nodes on the tick that UpdateTypeComponent selects. Rotator and ObjectsRotator scale a
 * rate in degrees per second by the tick length and pass the result to RotateBy, while
 * RotationFollower takes its goal from another node.
 */
#include "framework/utils/Rotators.hpp"

#include "platform/engine/Transform.hpp"

namespace Pellum::Utils {

// The order of the product decides the axes: a turn on the right applies in the node's own frame,
// one on the left in the world's.
void RotateBy(Engine::Transform& node, const Engine::Vec3& eulerDegrees, bool local) {
    const Engine::Quat turn = Engine::Math::FromEuler(eulerDegrees);
    if (local) {
        node.SetLocalRotation(node.GetLocalRotation() * turn);
    } else {
        node.SetRotation(turn * node.GetRotation());
    }
}

// ---- Rotator ----

void Rotator::OnCreate() {
    enableLocalRotation = GetTransform().GetLocalRotation();
}

void Rotator::OnEnable() {
    GetTransform().SetLocalRotation(enableLocalRotation);
}

void Rotator::OnTick(float deltaTime) {
    RotateBy(GetTransform(), angularVelocity * deltaTime, isLocal);
}

// ---- ObjectsRotator ----

namespace {
void CollectBelow(const Engine::GameObject& node, std::vector<Engine::Ref<Engine::GameObject>>& out) {
    for (const auto& child : node.GetChildren()) {
        out.emplace_back(child.get());
        CollectBelow(*child, out);
    }
}
}  // namespace

void ObjectsRotator::AddAllChildrenToNewBatch() {
    ObjectsBatch batch;
    CollectBelow(GetGameObject(), batch.objects);
    batches.push_back(std::move(batch));
}

void ObjectsRotator::OnTick(float deltaTime) {
    for (const ObjectsBatch& batch : batches) {
        for (const auto& object : batch.objects) {
            if (object) RotateBy(object->GetTransform(), batch.angularVelocity * deltaTime, batch.isLocal);
        }
    }
}

// ---- RotationFollower ----

void RotationFollower::OnTick(float deltaTime) {
    if (!target) return;
    const Engine::Quat goal = target->GetTransform().GetRotation();
    Engine::Transform& own = GetTransform();
    // With lerp 10 and a tick of 0.02 s, each tick blends by 0.2 toward the goal, so the turn
    // slows as it gets closer.
    own.SetRotation(useLerp ? Engine::Math::NLerp(own.GetRotation(), goal, lerp * deltaTime) : goal);
}

}  // namespace Pellum::Utils
