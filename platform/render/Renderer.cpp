/*
 * Resolves what a renderer draws with and where. GetMaterial makes a private copy in `instance` on
 * first use, and that copy then takes the place of the shared material until it is reset.
 * GetBounds reads the mesh through the virtual GetMesh, so the derived class decides where the
 * mesh comes from.
 */
#include "platform/render/Renderer.hpp"

#include <string>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Transform.hpp"

namespace Render {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    sharedMaterial = std::move(material);
    instance.reset();
}

Material& Renderer::GetMaterial() {
    if (!instance) {
        instance =
            sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        instance->name += " (Instance)";
    }
    return *instance;
}

Bounds Renderer::GetBounds() const {
    const Engine::Transform& transform = GetTransform();
    const Mesh* mesh = GetMesh();
    if (!mesh) return {transform.GetPosition(), Engine::Vec3(0)};
    return mesh->GetBounds().Transformed(transform.GetLocalToWorldMatrix());
}

const Mesh* MeshRenderer::GetMesh() const {
    // While no filter is cached each call looks again, so a mesh filter added after the renderer
    // is still found.
    if (!filter) filter = GetGameObject().GetComponent<MeshFilter>();
    return filter ? filter->sharedMesh.get() : nullptr;
}

std::weak_ptr<const void> MeshRenderer::GetMeshLifetime() const {
    // Called only to fill `filter`, which the next line reads.
    GetMesh();
    return filter ? std::weak_ptr<const void>(filter->sharedMesh) : std::weak_ptr<const void>();
}

bool SkinnedMeshRenderer::IsShapeIndex(int index) const {
    return sharedMesh && index >= 0 && index < sharedMesh->GetBlendShapeCount();
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!IsShapeIndex(index)) {
        Engine::ErrorLog::Error("Blend shape index " + std::to_string(index) + " is out of range", this);
        return;
    }
    // Grows just far enough: setting index 3 first gives four weights, with 0 to 2 at zero.
    if (weights.size() <= static_cast<std::size_t>(index))
        weights.resize(static_cast<std::size_t>(index) + 1, 0.0f);
    weights[static_cast<std::size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= weights.size()) return 0.0f;
    return weights[static_cast<std::size_t>(index)];
}

void SkinnedMeshRenderer::BakeVertices(std::vector<Engine::Vec3>& out) const {
    if (!sharedMesh) {
        out.clear();
        return;
    }
    sharedMesh->GetBlendedVertices(weights, out);
}

}  // namespace Render
