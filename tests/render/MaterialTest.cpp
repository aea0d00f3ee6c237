/*
 * Checks shader property ids, the values a material stores under them, and how renderers share or
 * copy materials and derive bounds and blended vertices. Names become ids through Shader, and a
 * Material is read and written by id or by name. A renderer draws its shared material until
 * GetMaterial makes a copy of its own, and setting a new shared material drops that copy. The
 * renderer tests need the runtime fixture because they create game objects; the others work on
 * plain values.
 */
#include <gtest/gtest.h>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Engine;
using namespace Render;

namespace {

TEST(ShaderTest, PropertyIdsAreStablePerName) {
    const int color = Shader::PropertyToID("_Color");
    EXPECT_EQ(Shader::PropertyToID("_Color"), color);
    EXPECT_NE(Shader::PropertyToID("_ShadowColor"), color);
    // Ids start above zero, and an id that was not handed out, such as -4, has an empty name
    // instead of failing.
    EXPECT_GT(color, 0);
    EXPECT_EQ(Shader::GetPropertyName(color), "_Color");
    EXPECT_EQ(Shader::GetPropertyName(-4), "");
}

TEST(MaterialTest, PropertiesReadBackByIdAndAbsentOnesReadAsZero) {
    Material material("Toon", "Fur");
    const int shadow = Shader::PropertyToID("_ShadowColor");
    const int light = Shader::PropertyToID("_CustomLightDirection");
    const int gloss = Shader::PropertyToID("_Gloss");
    EXPECT_EQ(material.GetColor(), Color(1)) << "a new material is white";
    EXPECT_FALSE(material.HasProperty(shadow));
    // An absent colour reads as zero in alpha too, unlike the main colour, which starts out white.
    EXPECT_EQ(material.GetColor(shadow), Color(0));

    material.SetColor(shadow, {0.2f, 0.1f, 0.3f, 1});
    material.SetVector(light, {0, -1, 0, 0});
    material.SetFloat(gloss, 0.25f);
    material.SetTextureOffset(Material::MainTextureId(), {0.5f, 0});
    EXPECT_EQ(material.GetColor(shadow), Color(0.2f, 0.1f, 0.3f, 1));
    EXPECT_EQ(material.GetVector(light), Vec4(0, -1, 0, 0));
    // Set by id and read by name: both ways reach the same property.
    EXPECT_EQ(material.GetFloat("_Gloss"), 0.25f);
    EXPECT_EQ(material.GetTextureOffset(Material::MainTextureId()), Vec2(0.5f, 0));
    // Setting the offset leaves the scale at its default of 1, so the texture is not collapsed to
    // a point.
    EXPECT_EQ(material.GetTextureScale(Material::MainTextureId()), Vec2(1));
    EXPECT_TRUE(material.HasProperty("_MainTex"));
    EXPECT_EQ(material.GetMainTexture(), "") << "an offset alone names no texture";
}

class RendererTest : public Testing::RuntimeFixture {
protected:
    // Builds a cube object whose renderer finds its mesh through the MeshFilter beside it. The
    // shared material may be null, as in the bounds test, which doesn't look at materials.
    MeshRenderer& MakeRenderer(const std::shared_ptr<Material>& shared) {
        GameObject& object = GameObject::Create("Animal");
        object.AddComponent<MeshFilter>().sharedMesh = Mesh::Primitive(PrimitiveKind::Cube);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetSharedMaterial(shared);
        return renderer;
    }
};

TEST_F(RendererTest, OwnMaterialIsACopyThatLeavesTheSharedOneAlone) {
    auto shared = std::make_shared<Material>("Toon", "Yellow");
    shared->SetColor({1, 0.9f, 0.2f, 1});
    MeshRenderer& first = MakeRenderer(shared);
    MeshRenderer& second = MakeRenderer(shared);

    EXPECT_FALSE(first.HasMaterialInstance());
    EXPECT_EQ(first.GetRenderMaterial(), shared.get());
    // This call makes the copy. Code that only wants to look at what is drawn uses
    // GetRenderMaterial, which leaves the renderer on the shared material.
    Material& own = first.GetMaterial();
    EXPECT_EQ(&first.GetMaterial(), &own) << "made once, on first access";
    EXPECT_EQ(own.GetColor(), shared->GetColor());
    EXPECT_EQ(own.shader, "Toon");

    own.SetColor({1, 0.9f, 0.2f, 0.3f});
    EXPECT_EQ(shared->GetColor().a, 1);
    EXPECT_EQ(second.GetRenderMaterial()->GetColor().a, 1);
    EXPECT_EQ(first.GetRenderMaterial()->GetColor().a, 0.3f);
    // The shared material stays on record even while the renderer draws its own copy.
    EXPECT_EQ(first.GetSharedMaterial(), shared);

    // A change of the shared material reaches every renderer still drawing it.
    shared->SetColor({0, 0, 1, 1});
    EXPECT_EQ(second.GetRenderMaterial()->GetColor(), Color(0, 0, 1, 1));
    // The copy was taken before the change and keeps its old blue of 0.2.
    EXPECT_EQ(first.GetRenderMaterial()->GetColor().b, 0.2f);

    // A new shared material replaces the own one.
    first.SetSharedMaterial(std::make_shared<Material>());
    EXPECT_FALSE(first.HasMaterialInstance());
}

TEST_F(RendererTest, WorldBoundsFollowTheTransform) {
    MeshRenderer& renderer = MakeRenderer(nullptr);
    Transform& t = renderer.GetTransform();
    t.SetPosition({2, 0, 3});
    t.SetLocalScale({2, 1, 1});
    t.SetEulerAngles({0, 90, 0});
    const Bounds bounds = renderer.GetBounds();
    EXPECT_NEAR(glm::distance(bounds.center, Vec3(2, 0, 3)), 0, 1e-5f);
    // The unit cube is 2 long on x after scaling; the quarter turn about y swaps x and z, giving
    // 1, 1, 2.
    EXPECT_NEAR(glm::distance(bounds.GetSize(), Vec3(1, 1, 2)), 0, 1e-5f) << "the long side turned onto z";

    // The mesh belongs to the filter, so without it the renderer has no mesh and its bounds shrink
    // to zero size instead of failing.
    DestroyImmediate(*renderer.GetGameObject().GetComponent<MeshFilter>());
    EXPECT_EQ(renderer.GetMesh(), nullptr);
    EXPECT_EQ(renderer.GetBounds().GetSize(), Vec3(0));
}

TEST_F(RendererTest, SkinnedRendererWeightsItsMeshBlendShapes) {
    auto mesh = std::make_shared<Mesh>("Belly");
    const std::vector<Vec3> points = {{0, 0, 0}, {0, 1, 0}};
    // One delta per vertex: the first point stays put and the second moves 1 along z at full
    // weight.
    const std::vector<Vec3> swell = {{0, 0, 0}, {0, 0, 1}};
    mesh->SetVertices(points);
    mesh->AddBlendShape("Full", swell);
    auto& renderer = GameObject::Create("Animal").AddComponent<SkinnedMeshRenderer>();
    renderer.sharedMesh = mesh;

    renderer.SetBlendShapeWeight(0, 40);
    EXPECT_EQ(renderer.GetBlendShapeWeight(0), 40);
    std::vector<Vec3> baked;
    renderer.BakeVertices(baked);
    // Weights are percentages: 40 of 100 times a delta of 1 gives 0.4.
    EXPECT_NEAR(baked[1].z, 0.4f, 1e-6f);

    // The mesh has one shape, so index 3 is reported in the error log and nothing is stored;
    // reading it back gives 0.
    renderer.SetBlendShapeWeight(3, 10);
    EXPECT_TRUE(ErrorLog::Contains("out of range"));
    EXPECT_EQ(renderer.GetBlendShapeWeight(3), 0);
}

}  // namespace
