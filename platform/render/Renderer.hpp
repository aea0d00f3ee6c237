#pragma once
// Renderers: what the front end draws. A renderer has a shared material (an asset that many renderers
// may use) and, once asked for it, a material of its own, copied from the shared one, so that a fade
// or tint of one object leaves every other user of the shared material alone.
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/Bounds.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/SceneLists.hpp"

namespace Render {

class Renderer : public Engine::Component {
public:
    const std::shared_ptr<Material>& GetSharedMaterial() const { return sharedMaterial; }
    // Also drops this renderer's own material, so that the new shared one shows.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, made on first access as a copy of the shared one (a default
    // material when there is none).
    Material& GetMaterial();
    // Makes `material` this renderer's own material; null goes back to the shared one.
    void SetMaterial(std::shared_ptr<Material> material) { instance = std::move(material); }
    bool HasMaterialInstance() const { return instance != nullptr; }
    // The material it draws with: its own when it has one, else the shared one; null when neither.
    const Material* GetRenderMaterial() const { return instance ? instance.get() : sharedMaterial.get(); }

    // The mesh it draws; null when none.
    virtual const Mesh* GetMesh() const = 0;
    // The world-space box around the mesh; an empty box at the object's position without a mesh.
    Bounds GetBounds() const;
    // Ends when the mesh it draws goes away; empty without one.
    virtual std::weak_ptr<const void> GetMeshLifetime() const = 0;
    // The blend shape weights it applies to its mesh (only skinned renderers have them).
    virtual std::span<const float> GetBlendShapeWeights() const { return {}; }

protected:
    // Enabled renderers are listed for drawing (SceneLists).
    void OnEnable() final { SceneLists::Join(*this); }
    void OnDisable() final { SceneLists::Leave(*this); }

private:
    friend class SceneLists;
    std::size_t listSlot = SceneLists::NotListed;
    std::shared_ptr<Material> sharedMaterial;
    std::shared_ptr<Material> instance;
};

// Holds the mesh that the mesh renderer on the same object draws.
class MeshFilter : public Engine::Component {
public:
    std::shared_ptr<Mesh> sharedMesh;
};

class MeshRenderer : public Renderer {
public:
    // The mesh of the mesh filter on the same object.
    const Mesh* GetMesh() const override;
    std::weak_ptr<const void> GetMeshLifetime() const override;

private:
    mutable Engine::Ref<MeshFilter> filter;
};

// A renderer with its own mesh whose blend shapes it weights (in percent, 0..100).
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;

    const Mesh* GetMesh() const override { return sharedMesh.get(); }
    std::weak_ptr<const void> GetMeshLifetime() const override { return sharedMesh; }
    // An index outside the mesh's blend shapes is reported in the error log and ignored.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    // The weights so far, one per blend shape of the mesh at most.
    std::span<const float> GetBlendShapeWeights() const override { return weights; }
    // The mesh's positions with the weights applied, into `out` (reused across calls).
    void BakeVertices(std::vector<Engine::Vec3>& out) const;

private:
    bool IsShapeIndex(int index) const;

    std::vector<float> weights;
};

}  // namespace Render
