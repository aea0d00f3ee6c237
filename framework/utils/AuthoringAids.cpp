/*
 * Passes a node's state or an edited value on to particles, a material, debug lines or the node's
 * own scale.
 */
#include "framework/utils/AuthoringAids.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/render/DebugLines.hpp"

namespace Pellum::Utils {

namespace {
constexpr float GizmoLineLength = 2;
}

void PlayOnEnableParticle::OnCreate() {
    particle = GetGameObject().GetComponent<Render::ParticleSystem>();
}

void PlayOnEnableParticle::OnEnable() {
    // Relies on OnCreate having found the particle system; without one, enabling does nothing.
    if (particle) particle->Play();
}

int ToonCustomLightDirection::CustomLightDirectionPropertyID() {
    // The static local looks the name up once and keeps the ID for the updates that follow.
    static const int id = Render::Shader::PropertyToID("_CustomLightDirection");
    return id;
}

void ToonCustomLightDirection::Update() {
    // A forward axis of (0, 0, 1) is sent as (0, 0, -1, 0); the zero w marks a direction, not a
    // point.
    if (material)
        material->SetVector(CustomLightDirectionPropertyID(), Engine::Vec4(-GetTransform().GetForward(), 0));
}

void ToonCustomLightDirection::OnDrawGizmos() const {
    Render::DebugLines& gizmos = Render::DebugLines::Current();
    gizmos.SetGizmoColor({1, 0, 0, 1});
    const Engine::Vec3 from = GetTransform().GetPosition();
    gizmos.AddGizmoLine(from, from + GetTransform().GetForward() * GizmoLineLength);
}

void EditorScaler::OnValidate() {
    GetTransform().SetLocalScale(Engine::Vec3(scale));
}

}  // namespace Pellum::Utils
