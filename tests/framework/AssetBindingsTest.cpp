/*
 * Builds objects and settings from JSON documents placed in the asset database and checks that
 * each written value arrives in the matching component field. A test adds documents under paths,
 * instantiates a template and reads its components; where a document names another asset, the test
 * compares the result with what the database returns for that path. The final test feeds in broken
 * documents and checks the error text instead. The database is global, so the fixture clears it
 * before and after every test to keep documents from leaking between them.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/FrameworkTypes.hpp"
#include "framework/core/ApplicationManager.hpp"
#include "framework/core/PellumLogTypeScriptable.hpp"
#include "framework/input/Touchpad.hpp"
#include "framework/utils/TargetFrameRate.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tests/support/FrameworkFixture.hpp"

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

namespace {

class AssetBindingsTest : public Testing::FrameworkFixture {
public:
    // The types have to be registered before a template that names them is instantiated. Clearing
    // comes next, so the test starts without documents left by earlier users of the database.
    AssetBindingsTest() {
        Pellum::RegisterFrameworkTypes();
        Pellum::RegisterFrameworkTypes();  // a second call must not register anything twice
        database.Clear();
        // Declared here because the cell template refers to this layer by name.
        Engine::Layers::Declare("Cell");
    }
    ~AssetBindingsTest() override { database.Clear(); }

    // Looks the template up and builds it in one call, so an error from either step reaches
    // FailureOf.
    GameObject& Instantiate(const std::string& path) {
        return database.Instantiate(database.GetTemplate(path));
    }

    // Turns the expected exception into its message. Only AssetError is caught; another exception
    // type escapes and fails the test. A load that succeeds returns a text that matches none of
    // the expected prefixes, so a missing error shows up in the comparison.
    template <class Load>
    std::string FailureOf(Load load) {
        try {
            load();
        } catch (const Engine::AssetError& error) {
            return error.what();
        }
        return "(no error)";
    }

    // Initialised before the constructor body runs, which is why the body can already clear it.
    Engine::AssetDatabase& database = Engine::AssetDatabase::Global();
};

// Compares within a small tolerance, since channels may come from hex digits or decimal numbers,
// and names the channel that differs.
void ExpectColor(const Color& actual, const Color& expected) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "channel " << i;
}

TEST_F(AssetBindingsTest, CellWithATriggerColliderOnItsLayer) {
    database.AddDocument("templates/Cell", R"({"template": {"name": "Cell", "layer": "Cell", "components": [
        {"type": "BoxCollider", "isTrigger": true, "center": [0, 0.5, 0], "size": [2, 1, 2]}]}})");
    GameObject& cell = Instantiate("templates/Cell");
    // The number is looked up by name, so the test does not depend on which index the declaration
    // was given.
    EXPECT_EQ(cell.GetLayer(), Engine::Layers::NameToLayer("Cell"));
    auto* box = cell.GetComponent<Physics::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->center, Vec3(0, 0.5f, 0));
    EXPECT_EQ(box->size, Vec3(2, 1, 2));
}

// The two children cover the two ways of writing the same fields: Body describes its mesh and
// material inline, while Head gives a primitive name and the path of a material asset.
constexpr const char* AnimalTemplate = R"({"template": {"name": "Animal", "components": [
    {"type": "Rigidbody", "mass": 2, "useGravity": false, "collisionDetectionMode": "Continuous",
     "constraints": ["FreezeRotationX", "FreezeRotationZ"]},
    {"type": "CapsuleCollider", "radius": 0.3, "height": 1.2, "direction": 2, "center": [0, 0.6, 0]},
    {"type": "Animator", "controller": "animators/Animal", "speed": 1.5}],
  "children": [
    {"name": "Body", "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "sphere", "size": 0.8, "segments": 16}},
        {"type": "MeshRenderer", "material": {"color": "#FF8800",
                                              "properties": {"_Shadow": 1, "_ShadowColor": [0.2, 0.1, 0.3, 0.5]}}}]},
    {"name": "Head", "components": [
        {"type": "MeshFilter", "mesh": "cube"},
        {"type": "MeshRenderer", "material": "materials/Fur"}]}]}})";

// "Walk" is both a parameter and a state here; the transition names the state in "to" and the
// parameter in its condition. The Idle motion refers to the template's child "Body" by name.
constexpr const char* AnimalController = R"({"settings": "AnimatorController", "values": {
    "parameters": [{"name": "Walk", "kind": "Bool"}],
    "states": [
        {"name": "Idle", "motions": [{"kind": "Bob", "node": "Body", "amplitude": 0.05}],
         "transitions": [{"to": "Walk", "conditions": [{"parameter": "Walk", "mode": "If"}], "duration": 0.2}]},
        {"name": "Walk", "loop": true, "motions": [{"kind": "Waddle", "amplitude": 8, "frequency": 2}]}]}})";

// Two instances are made from one template so that the test can tell what they share, such as
// cached meshes and material assets, from what each owns, such as an inline material.
TEST_F(AssetBindingsTest, AnimalBuiltFromPrimitivesWithBodyAndMaterials) {
    // The template is added before the controller and material it names, which works because
    // nothing is resolved until Instantiate.
    database.AddDocument("templates/Animal", AnimalTemplate);
    database.AddDocument("animators/Animal", AnimalController);
    database.AddDocument("materials/Fur", R"({"settings": "Material", "values": {
        "shader": "Toon", "color": [0.5, 0.4, 0.3], "texture": "fur", "textureScale": [2, 2]}})");
    GameObject& first = Instantiate("templates/Animal");
    GameObject& second = Instantiate("templates/Animal");

    auto* body = first.GetComponent<Physics::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->mass, 2);
    EXPECT_FALSE(body->useGravity);
    EXPECT_EQ(body->collisionDetectionMode, Physics::CollisionDetectionMode::Continuous);
    // The names listed in the array are combined into one set of flags.
    EXPECT_EQ(body->constraints, Physics::RigidbodyConstraints::FreezeRotationX |
                                     Physics::RigidbodyConstraints::FreezeRotationZ);
    auto* capsule = first.GetComponent<Physics::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_FLOAT_EQ(capsule->radius, 0.3f);
    EXPECT_FLOAT_EQ(capsule->height, 1.2f);
    EXPECT_EQ(capsule->direction, 2);

    auto* animator = first.GetComponent<Render::Animator>();
    ASSERT_NE(animator, nullptr);
    // Compares addresses: the component has to point at the database's own controller, not at an
    // equal copy.
    EXPECT_EQ(animator->controller, &database.Get<Render::AnimatorController>("animators/Animal"));
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    const auto& controller = *animator->controller;
    // Stops the test here if the states are missing, because the lines below index into them.
    ASSERT_EQ(controller.states.size(), 2u);
    EXPECT_EQ(controller.states[0].motions[0].kind, Render::MotionKind::Bob);
    EXPECT_EQ(controller.states[0].motions[0].node, "Body");
    EXPECT_EQ(controller.states[0].transitions[0].conditions[0].parameter, "Walk");
    EXPECT_FLOAT_EQ(controller.states[1].motions[0].frequency, 2);
    EXPECT_EQ(controller.parameters[0].kind, Render::ParameterKind::Bool);

    // Primitives are cached: the same description gives the same mesh.
    Render::PrimitiveParams sphere = Render::PrimitiveParams::DefaultFor(Render::PrimitiveKind::Sphere);
    // The document gives the single number 0.8, which has to mean 0.8 on all three axes. Starting
    // from the defaults makes the parameters left out of the document match as well, and the mesh
    // is found by the full set.
    sphere.size = Vec3(0.8f);
    sphere.segments = 16;
    const auto* bodyFilter = first.Find("Body")->GetComponent<Render::MeshFilter>();
    EXPECT_EQ(bodyFilter->sharedMesh, Render::Mesh::Primitive(Render::PrimitiveKind::Sphere, sphere));
    EXPECT_EQ(bodyFilter->sharedMesh, second.Find("Body")->GetComponent<Render::MeshFilter>()->sharedMesh);
    // The bare name "cube" has to give the same mesh as asking for the primitive without
    // parameters.
    EXPECT_EQ(first.Find("Head")->GetComponent<Render::MeshFilter>()->sharedMesh,
              Render::Mesh::Primitive(Render::PrimitiveKind::Cube));

    // An inline material belongs to its renderer; a material asset is shared by all that name it.
    auto* bodyRenderer = first.Find("Body")->GetComponent<Render::MeshRenderer>();
    const Render::Material* inlineMaterial = bodyRenderer->GetSharedMaterial().get();
    ASSERT_NE(inlineMaterial, nullptr);
    // The document names no shader, so the default one applies.
    EXPECT_EQ(inlineMaterial->shader, Render::Material::DefaultShader);
    // In #FF8800 the green byte is 0x88, or 136, so the channel is 136/255, about 0.533. With no
    // alpha digits, alpha is 1.
    ExpectColor(inlineMaterial->GetColor(), Color(1, 136.0f / 255.0f, 0, 1));
    // The form of the value decides the kind of property: a number is read back as a float, an
    // array as a colour.
    EXPECT_FLOAT_EQ(inlineMaterial->GetFloat("_Shadow"), 1);
    ExpectColor(inlineMaterial->GetColor("_ShadowColor"), Color(0.2f, 0.1f, 0.3f, 0.5f));
    EXPECT_NE(inlineMaterial,
              second.Find("Body")->GetComponent<Render::MeshRenderer>()->GetSharedMaterial().get());

    auto* headRenderer = first.Find("Head")->GetComponent<Render::MeshRenderer>();
    const auto& fur = database.Get<Render::MaterialAsset>("materials/Fur").GetMaterial();
    EXPECT_EQ(headRenderer->GetSharedMaterial(), fur);
    EXPECT_EQ(second.Find("Head")->GetComponent<Render::MeshRenderer>()->GetSharedMaterial(), fur);
    EXPECT_EQ(fur->shader, "Toon");
    // The name is the last part of the asset's path, so "materials/Fur" gives "Fur".
    EXPECT_EQ(fur->name, "Fur");
    EXPECT_EQ(fur->GetMainTexture(), "fur");
    EXPECT_EQ(fur->GetTextureScale(Render::Material::MainTextureId()), Vec2(2));
    // The document lists three numbers for the colour, so the alpha is filled in as 1.
    ExpectColor(fur->GetColor(), Color(0.5f, 0.4f, 0.3f, 1));
    headRenderer->GetMaterial().SetColor(Color(0, 1, 0, 1));  // a tint of one goes to its own copy
    // This has to come after the sharing checks: GetMaterial gives the head renderer its own copy,
    // so from then on it no longer holds the shared material compared above.
    ExpectColor(fur->GetColor(), Color(0.5f, 0.4f, 0.3f, 1));
}

TEST_F(AssetBindingsTest, CanvasWithLaidOutImageAndText) {
    // The screen matches the scaler's reference resolution, so one canvas unit corresponds to one
    // pixel.
    Engine::Screen::SetSize(1080, 1920);
    database.AddDocument("templates/Hud", R"({"template": {"name": "Canvas", "layer": "UI",
        "transform": {"type": "RectTransform"},
        "components": [{"type": "Canvas", "sortingOrder": 2},
                       {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "screenMatchMode": "Expand"},
                       {"type": "CanvasGroup", "alpha": 0.5}],
        "children": [
            {"name": "Bar", "layer": "UI",
             "transform": {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                           "sizeDelta": [-40, 60], "anchoredPosition": [0, -20]},
             "components": [{"type": "Image", "sprite": "bar", "color": [1, 0, 0, 0.5], "imageType": "Filled",
                             "fillMethod": "Horizontal", "fillAmount": 0.25, "fillOrigin": 1,
                             "raycastTarget": false}]},
            {"name": "Label", "layer": "UI", "transform": {"type": "RectTransform", "sizeDelta": [300, 80]},
             "components": [{"type": "Text", "text": "Level 3", "fontSize": 48, "bold": true,
                             "alignment": "MiddleCenter", "horizontalOverflow": "Overflow", "color": "#FFFFFF"},
                            {"type": "Button", "interactable": false}]}]}})");
    GameObject& canvas = Instantiate("templates/Hud");
    EXPECT_EQ(canvas.GetComponent<UI::Canvas>()->sortingOrder, 2);
    EXPECT_EQ(canvas.GetComponent<UI::CanvasScaler>()->screenMatchMode, UI::ScreenMatchMode::Expand);
    EXPECT_FLOAT_EQ(canvas.GetComponent<UI::CanvasGroup>()->alpha, 0.5f);

    GameObject& bar = *canvas.Find("Bar");
    // The cast succeeds only if the template's "transform" entry really gave the object a
    // RectTransform in place of the plain one.
    auto* rect = dynamic_cast<UI::RectTransform*>(&bar.GetTransform());
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetAnchorMin(), Vec2(0, 1));
    EXPECT_EQ(rect->GetAnchorMax(), Vec2(1, 1));
    EXPECT_EQ(rect->GetPivot(), Vec2(0.5f, 1));
    EXPECT_EQ(rect->GetSizeDelta(), Vec2(-40, 60));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vec2(0, -20));
    // The anchors span the parent's full width, so sizeDelta.x is added to that width rather than
    // being the width itself: a canvas 1080 wide gives a bar of 1040.
    EXPECT_FLOAT_EQ(rect->GetSize().x,
                    canvas.GetComponent<UI::Canvas>()->GetRectTransform().GetSize().x - 40);
    auto* image = bar.GetComponent<UI::Image>();
    EXPECT_EQ(image->sprite, "bar");
    // The document key is "imageType" because "type" already names the component, while the field
    // it fills is called `type`.
    EXPECT_EQ(image->type, UI::ImageType::Filled);
    EXPECT_EQ(image->fillMethod, UI::FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.25f);
    EXPECT_EQ(image->fillOrigin, 1);
    EXPECT_FALSE(image->raycastTarget);
    ExpectColor(image->color, Color(1, 0, 0, 0.5f));

    GameObject& label = *canvas.Find("Label");
    auto* text = label.GetComponent<UI::Text>();
    EXPECT_EQ(text->GetText(), "Level 3");
    EXPECT_EQ(text->fontSize, 48);
    EXPECT_TRUE(text->bold);
    EXPECT_EQ(text->alignment, UI::TextAnchor::MiddleCenter);
    EXPECT_EQ(text->horizontalOverflow, UI::HorizontalWrapMode::Overflow);
    // Only a positive width is required, so the test does not depend on the exact measurements of
    // a font.
    EXPECT_GT(text->GetPreferredWidth(), 0);
    // The button sits on the same object as the text, so this also shows that one node can carry
    // several components.
    EXPECT_FALSE(label.GetComponent<UI::Button>()->interactable);
}

TEST_F(AssetBindingsTest, ParticlesAndSoundsFromTheirDocuments) {
    database.AddDocument("audio/Pop",
                         R"({"settings": "AudioClip", "values": {"recipe": {"gain": 0.8, "tones": [
        {"frequency": 300, "endFrequency": 900, "seconds": 0.08, "wave": "Square",
         "envelope": {"attack": 0.01, "release": 0.02}},
        {"frequency": 2000, "seconds": 0.05, "wave": "Noise", "start": 0.1, "volume": 0.3}]}}})");
    // The emission rate is 0, so particles can come only from the burst, and its 12 stay well
    // below the limit of 50. That is what makes the exact count further down possible.
    database.AddDocument("templates/Puff", R"({"template": {"name": "Puff", "components": [
        {"type": "ParticleSystem",
         "main": {"duration": 1, "loop": false, "startSize": {"min": 0.2, "max": 0.4}, "startSpeed": 2,
                  "startColor": "#FFFFFF80", "maxParticles": 50, "simulationSpace": "World"},
         "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 12}]},
         "shape": {"shape": "Hemisphere", "radius": 0.5},
         "overLifetime": {"endSize": 0, "endColor": [1, 1, 1, 0]}},
        {"type": "AudioSource", "clip": "audio/Pop", "volume": 0.7, "pitch": 1.2, "loop": false, "mute": true}]}})");
    GameObject& puff = Instantiate("templates/Puff");

    auto* particles = puff.GetComponent<Render::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_FALSE(particles->main.loop);
    // A range can be written as an object with both ends, as for startSize, or as one number that
    // sets both, as for startSpeed, where 2 gives a minimum and a maximum of 2.
    EXPECT_FLOAT_EQ(particles->main.startSize.min, 0.2f);
    EXPECT_FLOAT_EQ(particles->main.startSize.max, 0.4f);
    EXPECT_FLOAT_EQ(particles->main.startSpeed.min, 2);
    EXPECT_FLOAT_EQ(particles->main.startSpeed.max, 2);
    // The last two digits of #FFFFFF80 are the alpha: 0x80 is 128, so the channel is 128/255,
    // about 0.502. The colour is also a range, and its upper end is read here.
    EXPECT_NEAR(particles->main.startColor.max.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(particles->main.simulationSpace, Render::SimulationSpace::World);
    ASSERT_EQ(particles->emission.bursts.size(), 1u);
    EXPECT_EQ(particles->emission.bursts[0].count, 12);
    EXPECT_EQ(particles->shape.shape, Render::EmissionShape::Hemisphere);
    // Building the object emits nothing that the test relies on; it takes a frame for the system
    // to play and fire the burst at time 0.
    Frame();
    EXPECT_EQ(particles->GetParticleCount(), 12) << "the burst fires when the system plays";

    auto* source = puff.GetComponent<Audio::AudioSource>();
    ASSERT_NE(source, nullptr);
    // An assertion rather than an expectation, because the clip is dereferenced just below.
    ASSERT_EQ(source->clip, &database.Get<Audio::AudioClip>("audio/Pop"));
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
    EXPECT_TRUE(source->mute);
    const Audio::Synth::Recipe& recipe = source->clip->recipe;
    EXPECT_EQ(recipe.tones[0].wave, Audio::Synth::Wave::Square);
    EXPECT_FLOAT_EQ(recipe.tones[0].envelope.attack, 0.01f);
    EXPECT_FLOAT_EQ(recipe.tones[1].start, 0.1f);
    // The length is where the last tone ends, not the sum of the tones: the second starts at 0.1 s
    // and lasts 0.05 s, giving 0.15 s, while the first is over by 0.08 s.
    EXPECT_NEAR(source->GetClipLength(), 0.15f, 1e-3f) << "the clip is synthesised when it loads";
}

TEST_F(AssetBindingsTest, FrameworkComponentsAndLogSettings) {
    database.AddDocument("settings/Log", R"({"settings": "PellumLogTypeScriptable",
                                             "values": {"logTypes": ["Events", "IAP"]}})");
    database.AddDocument("templates/Managers", R"({"template": {"name": "Managers", "components": [
        {"type": "TargetFrameRate", "frameRate": 30},
        {"type": "ApplicationManager", "isNeedToChangeTimeScale": true},
        {"type": "Touchpad", "horizontalSensitivity": 2, "verticalSensitivity": 0.5},
        {"type": "CustomFadeAll"}]}})");
    using Pellum::Core::PellumLogType;
    // The names become enum values in the order in which the document lists them.
    EXPECT_EQ(database.Get<Pellum::Core::PellumLogTypeScriptable>("settings/Log").logTypes,
              (std::vector<PellumLogType>{PellumLogType::Events, PellumLogType::IAP}));
    GameObject& managers = Instantiate("templates/Managers");
    EXPECT_EQ(managers.GetComponent<Pellum::Utils::TargetFrameRate>()->frameRate, 30);
    // The component has already passed its rate on to the engine at this point, although no frame
    // has run since it was instantiated.
    EXPECT_EQ(Engine::GetTime().targetFrameRate, 30);
    EXPECT_TRUE(managers.GetComponent<Pellum::Core::ApplicationManager>()->isNeedToChangeTimeScale);
    EXPECT_FLOAT_EQ(managers.GetComponent<Pellum::UI::Touchpad>()->horizontalSensitivity, 2);
    EXPECT_FLOAT_EQ(managers.GetComponent<Pellum::UI::Touchpad>()->verticalSensitivity, 0.5f);
    EXPECT_NE(managers.GetComponent<Pellum::Core::CustomFadeAll>(), nullptr);
}

// Each component is given nothing but its type, so this fails for a type that is not registered or
// that cannot be built without further fields.
TEST_F(AssetBindingsTest, EveryComponentBuildsWithItsDefaults) {
    const char* const types[] = {"Rigidbody",
                                 "Rigidbody2D",
                                 "BoxCollider",
                                 "SphereCollider",
                                 "CapsuleCollider",
                                 "PolygonCollider2D",
                                 "Canvas",
                                 "CanvasScaler",
                                 "CanvasGroup",
                                 "Graphic",
                                 "Image",
                                 "Text",
                                 "LayoutElement",
                                 "Selectable",
                                 "Button",
                                 "Camera",
                                 "MeshFilter",
                                 "MeshRenderer",
                                 "SkinnedMeshRenderer",
                                 "ParticleSystem",
                                 "Animator",
                                 "AudioSource",
                                 "TargetFrameRate",
                                 "CustomFadeAll",
                                 "InputManager",
                                 "Touchpad",
                                 "ApplicationManager"};
    for (const char* type : types) {
        SCOPED_TRACE(type);
        // The same path is used on every pass, so each document has to take the place of the one
        // before it.
        database.AddDocument(
            "templates/One",
            std::string(R"({"template": {"name": "One", "components": [{"type": ")") + type + "\"}]}}");
        GameObject& object = Instantiate("templates/One");
        // Exactly one component is expected, so none of these types may bring in a companion on
        // its own, and the transform is not part of the count.
        EXPECT_EQ(object.GetAllComponents().size(), 1u);
        // Destroyed at once so that the objects do not pile up in the scene from one pass to the
        // next.
        runtime.DestroyImmediate(object);
    }
}

// The message has to lead to the exact spot: the document's file, the path of the node, then the
// component and field, with an index where an array element is wrong. In the constraints case the
// first name is valid, so the error points at [1].
TEST_F(AssetBindingsTest, BadValuesNameFileNodePathAndField) {
    // `expected` holds only the start of the message after the node path, so a long list of
    // allowed names can be cut short.
    struct Case {
        const char* component;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"type": "MeshFilter", "mesh": {"primitive": "blob"}})",
         "MeshFilter.mesh.primitive: expected a primitive, one of: cube, sphere, capsule, cylinder, cone, "
         "plane, "
         "quad, roundedBox"},
        {R"({"type": "MeshFilter", "mesh": "Sphere"})",
         "MeshFilter.mesh: expected a primitive, one of: cube,"},
        {R"({"type": "MeshFilter", "mesh": {"size": 1}})",
         "MeshFilter.mesh: expected {\"primitive\": \"sphere\", ...} or a primitive name"},
        {R"({"type": "MeshFilter", "mesh": {"primitive": "cube", "size": [1, 2]}})",
         "MeshFilter.mesh.size: expected an array of 3 numbers"},
        {R"({"type": "MeshFilter", "mesh": {"primitive": "cube", "radius": 1}})",
         "MeshFilter.mesh.radius: unknown field"},
        {R"({"type": "Image", "imageType": "Stretched"})",
         "Image.imageType: expected one of: Simple, Sliced, Tiled, Filled"},
        {R"({"type": "Rigidbody", "constraints": ["FreezeRotationX", "FreezeRotationW"]})",
         "Rigidbody.constraints[1]: expected flag names, each one of: None, FreezePositionX,"},
        {R"({"type": "Rigidbody", "constraints": 1})",
         "Rigidbody.constraints: expected flag bits of the known flags"},
        {R"({"type": "MeshRenderer", "material": {"colour": [1, 0, 0]}})",
         "MeshRenderer.material.colour: unknown field"},
        {R"({"type": "MeshRenderer", "material": {"properties": {"_Shadow": true}}})",
         "MeshRenderer.material.properties._Shadow: expected a number or a colour"},
        {R"({"type": "MeshRenderer", "material": "materials/Missing"})",
         "MeshRenderer.material: no settings asset 'materials/Missing'"},
        {R"({"type": "MeshRenderer", "material": "audio/Beep"})",
         "MeshRenderer.material: audio/Beep: is a AudioClip, not a Material"},
        {R"({"type": "ParticleSystem", "main": {"startSize": "big"}})",
         "ParticleSystem.main.startSize: expected a number or {\"min\": ..., \"max\": ...}"},
        {R"({"type": "AudioSource", "clip": "audio/Bad"})",
         "AudioSource.clip: audio/Bad.json: AudioClip.recipe.tones[0].wave: expected one of: Sine, Square,"},
    };
    // The single tone is empty, so this clip is valid and takes every value from the defaults. The
    // material case can then fail only because the asset has the wrong type.
    database.AddDocument("audio/Beep", R"({"settings": "AudioClip", "values": {"recipe": {"tones": [{}]}}})");
    database.Get<Audio::AudioClip>("audio/Beep");  // loaded before a material names it
    // Added but not loaded, so its error first appears while the component is being built. The
    // message then has to name both the component's field and the place inside the clip's own
    // document.
    database.AddDocument("audio/Bad",
                         R"({"settings": "AudioClip", "values": {"recipe": {"tones": [{"wave": "Buzz"}]}}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The broken component sits on a child, so the path in the message has to be A/B and not
        // just the root's name.
        database.AddDocument("templates/Broken",
                             std::string(R"({"template": {"name": "A", "children": [{"name": "B",
                                                             "components": [)") +
                                 c.component + "]}]}}");
        // For the unknown radius, for example, the full prefix is "templates/Broken.json: A/B:
        // MeshFilter.mesh.radius: unknown field".
        const std::string expected = std::string("templates/Broken.json: A/B: ") + c.expected;
        const std::string failure = FailureOf([&] { Instantiate("templates/Broken"); });
        // Only the beginning is compared. If the message is shorter than expected, substr returns
        // all of it and the comparison fails normally; the full text is printed in either case.
        EXPECT_EQ(failure.substr(0, expected.size()), expected) << failure;
        // The error arises in child B, but its parent A has to be gone from the scene as well.
        EXPECT_TRUE(runtime.GetRoots().empty()) << "nothing is left half-built";
    }
}

}  // namespace
