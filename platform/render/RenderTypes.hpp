#pragma once
// Asset-loader bindings of the render components and assets, and the JSON forms of the values that
// are not assets of their own:
//
//   mesh      {"primitive": "sphere", "size": [x, y, z] or one number, "cornerRadius", "segments",
//             "rings"} (any of cube, sphere, capsule, cylinder, cone, plane, quad, roundedBox; the
//             values left out keep the primitive's usual proportions), or just "sphere". Primitives
//             are cached: equal descriptions share one mesh.
//   material  "materials/Fur" (a Material settings asset, shared by every renderer that names it), or
//             inline {"shader", "color", "texture", "textureOffset", "textureScale", "properties":
//             {"_Shadow": 1, "_ShadowColor": [r, g, b, a]}}, a material of the renderer's own.
//   ranges    a number, or {"min", "max"}; random colours: a colour, or {"min", "max"}.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Asset.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace Render {

// Registers the render types with Engine::TypeRegistry::Global(); later calls do nothing.
void RegisterTypes();

// Named material values: a number is a float property, a colour (or a vector as [x, y, z, w]) a
// four-float one.
struct MaterialProperties {
    std::vector<std::pair<std::string, Engine::Vec4>> values;
};

// A material as documents describe it.
struct MaterialDescription {
    std::string shader{Material::DefaultShader};
    Engine::Color color{1};
    std::string texture;  // the main texture; empty for none
    Engine::Vec2 textureOffset{0};
    Engine::Vec2 textureScale{1};
    MaterialProperties properties;

    std::shared_ptr<Material> Build(std::string name) const;
};

// A material shared by every renderer that names it ({"settings": "Material", "values": {...}}): a
// fade or tint of one renderer goes to that renderer's own copy (Renderer::GetMaterial), never here.
class MaterialAsset : public Engine::Asset, public MaterialDescription {
public:
    const std::shared_ptr<Material>& GetMaterial() const { return material; }
    void OnLoaded() override { material = Build(GetName()); }

private:
    std::shared_ptr<Material> material;
};

}  // namespace Render

namespace Engine {

template <>
struct FieldCodec<std::shared_ptr<Render::Mesh>> {
    static void Read(const JsonValue& j, std::shared_ptr<Render::Mesh>& out, LoadContext& c);
};

template <>
struct FieldCodec<std::shared_ptr<Render::Material>> {
    static void Read(const JsonValue& j, std::shared_ptr<Render::Material>& out, LoadContext& c);
};

template <>
struct FieldCodec<Render::MaterialProperties> {
    static void Read(const JsonValue& j, Render::MaterialProperties& out, LoadContext& c);
};

template <>
struct FieldCodec<Render::RandomRange> {
    static void Read(const JsonValue& j, Render::RandomRange& out, LoadContext& c);
};

template <>
struct FieldCodec<Render::RandomColor> {
    static void Read(const JsonValue& j, Render::RandomColor& out, LoadContext& c);
};

}  // namespace Engine
