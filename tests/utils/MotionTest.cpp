/*
 * Lets components that move, turn, scroll or animate run for a set time and compares the result
 * with rate times time. Objects whose settings matter from the start are made with Build,
 * configured, and then released with FinishBuild; others are made with Create and configured
 * before the first Advance. The last fixture tests TemplatesGenerator, which steps through a list
 * of templates and keeps one spawned child, and needs the global asset database filled first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/utils/FlipCounter.hpp"
#include "framework/utils/KeyframeSequences.hpp"
#include "framework/utils/Rotators.hpp"
#include "framework/utils/TemplatesGenerator.hpp"
#include "framework/utils/UVScrollers.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/support/FrameworkFixture.hpp"

using namespace Pellum::Utils;
using Engine::GameObject;
using Engine::Vec3;

namespace {

using MotionTest = Testing::FrameworkFixture;

// Gives the turn about y in degrees, which is clear to read here because the objects measured turn
// about y alone.
float YawOf(const GameObject& object) {
    return Engine::Math::ToEuler(object.GetTransform().GetLocalRotation()).y;
}

TEST_F(MotionTest, RotatorTurnsAtItsRateAndEveryEnableStartsFromItsCreationRotation) {
    GameObject& object = GameObject::Build("Spinner");
    // The rotation is set before the rotator is added, so 10 degrees is the rotation it returns
    // to.
    object.GetTransform().SetLocalEulerAngles({0, 10, 0});
    auto& rotator = object.AddComponent<Rotator>();
    rotator.angularVelocity = {0, 90, 0};
    object.FinishBuild();

    Advance(1);
    // The starting 10 degrees plus one second at 90 degrees per second.
    EXPECT_NEAR(YawOf(object), 100, 0.1f);

    object.SetActive(false);
    object.SetActive(true);
    // Enabling again goes back to 10 and does not carry on from 100.
    EXPECT_NEAR(YawOf(object), 10, 1e-3f);
}

TEST_F(MotionTest, RotatorInTheFixedStepUsesTheStepLength) {
    GameObject& object = GameObject::Create("Spinner");
    auto& rotator = object.AddComponent<Rotator>();
    rotator.angularVelocity = {0, 90, 0};
    rotator.updateType = UpdateType::FixedUpdate;
    Advance(0.5f);
    // Half a second at 90 degrees per second, added up in fixed steps.
    EXPECT_NEAR(YawOf(object), 45, 0.1f);
}

TEST_F(MotionTest, FlipCounterCountsTwoHalfTurnsForOneFullSpin) {
    GameObject& body = GameObject::Create("Body");
    auto& counter = body.AddComponent<FlipCounter>();
    counter.root = &body;
    // The counter follows this axis of the body, so the spin has to tip it over; a turn about y
    // would leave it in place.
    counter.SetFlipDirectionChecker({0, 1, 0});
    int changes = 0;
    counter.onFlipCountChanged = [&changes] { ++changes; };
    counter.StartCount();

    auto& spin = body.AddComponent<Rotator>();
    spin.angularVelocity = {180, 0, 0};  // about x, across the checked axis: one turn in two seconds
    Advance(2);

    // Two seconds at 180 degrees per second make 360 degrees: two half turns, one full flip. The
    // callback runs once per half turn, with no extra call for the full one.
    EXPECT_EQ(counter.GetSemiFlipsCount(), 2);
    EXPECT_EQ(counter.GetFullFlipsCount(), 1);
    EXPECT_EQ(changes, 2);

    counter.StopCount();
    Advance(2);
    // The body makes another whole turn here, yet the count stays as it was.
    EXPECT_EQ(counter.GetSemiFlipsCount(), 2);
}

TEST_F(MotionTest, FlipCounterStopsCountingWhenDisabled) {
    GameObject& body = GameObject::Create("Body");
    auto& counter = body.AddComponent<FlipCounter>();
    counter.root = &body;
    counter.StartCount();
    // Disabling ends the count for good; enabling does not resume it, so StartCount has to be
    // called again.
    counter.SetEnabled(false);
    counter.SetEnabled(true);
    EXPECT_FALSE(counter.IsCounting());
}

TEST_F(MotionTest, SharedUVScrollerLeavesTheSharedMaterialAsItFoundIt) {
    auto material = std::make_shared<Render::Material>();
    const int id = Render::Material::MainTextureId();
    // A starting offset other than zero shows that the old value is restored, not just reset to 0.
    material->SetTextureOffset(id, {0.25f, 0});
    GameObject& object = GameObject::Build("Water");
    auto& scroller = object.AddComponent<SharedUVScroller>();
    scroller.material = material;
    scroller.scrollSpeed = {1, 0.5f};
    object.FinishBuild();

    Advance(0.5f);
    // 0.25 plus half a second at 1 per second.
    EXPECT_NEAR(material->GetTextureOffset(id).x, 0.75f, 1e-3f);

    // Destroying at once runs the component's clean-up before the next lines read the material.
    Engine::DestroyImmediate(object);
    EXPECT_FLOAT_EQ(material->GetTextureOffset(id).x, 0.25f);
    EXPECT_FLOAT_EQ(material->GetTextureOffset(id).y, 0);
}

TEST_F(MotionTest, UVScrollerMovesOnlyTheRenderersOwnMaterial) {
    auto shared = std::make_shared<Render::Material>();
    GameObject& object = GameObject::Create("Belt");
    object.AddComponent<Render::MeshFilter>();
    auto& renderer = object.AddComponent<Render::MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    auto& scroller = object.AddComponent<UVScroller>();
    scroller.scrollSpeed = {0, 2};

    Advance(0.5f);
    // GetMaterial returns the renderer's own material, which has moved 2 * 0.5 = 1, while the
    // shared one stays at 0.
    EXPECT_NEAR(renderer.GetMaterial().GetTextureOffset(Render::Material::MainTextureId()).y, 1, 1e-3f);
    EXPECT_FLOAT_EQ(shared->GetTextureOffset(Render::Material::MainTextureId()).y, 0);
}

TEST_F(MotionTest, PositionSequenceLoopsThroughItsKeyframes) {
    GameObject& object = GameObject::Build("Patrol");
    auto& sequence = object.AddComponent<PositionSequence>();
    // Two keyframes of 1 second make a loop of 2 seconds, out to x = 2 and back to 0.
    sequence.keyframes = {{{2, 0, 0}, 1, Tweening::Ease::Linear}, {{0, 0, 0}, 1, Tweening::Ease::Linear}};
    object.FinishBuild();

    Advance(0.5f);
    EXPECT_NEAR(object.GetTransform().GetLocalPosition().x, 1, 0.05f);
    Advance(2);  // a whole loop later: at the same place
    EXPECT_NEAR(object.GetTransform().GetLocalPosition().x, 1, 0.05f);

    sequence.StopAnimation();
    // The object keeps the place where the stop caught it, so that value is read first and
    // compared after more time has passed.
    const float stopped = object.GetTransform().GetLocalPosition().x;
    Advance(0.5f);
    EXPECT_FLOAT_EQ(object.GetTransform().GetLocalPosition().x, stopped);
}

TEST_F(MotionTest, ShapeKeySequenceRunsEachFrameFromItsOwnStartValue) {
    GameObject& object = GameObject::Build("Face");
    auto& skinned = object.AddComponent<Render::SkinnedMeshRenderer>();
    auto mesh = std::make_shared<Render::Mesh>("Face");
    const std::vector<Vec3> vertices{{0, 0, 0}};
    mesh->SetVertices(vertices);
    // One shape on a mesh of one vertex is enough, since only the weight at index 0 is checked.
    mesh->AddBlendShape("Smile", vertices);
    skinned.sharedMesh = mesh;
    auto& sequence = object.AddComponent<ShapeKeyAnimaitonSequence>();
    ShapeKeyAnimationFrame frame;
    frame.shapeKeyFromValue = 20;
    frame.shapeKeyToValue = 60;
    sequence.frames = {frame};
    // A negative time and an unset name are what OnValidate has to repair: the time is raised to 0
    // and the name is made from the position, counted from 1.
    sequence.frames[0].animationTime = -1;
    sequence.OnValidate();
    EXPECT_EQ(sequence.frames[0].name, "Frame 1");
    EXPECT_EQ(sequence.frames[0].animationTime, 0);
    // The time is set back to 1 second so that half a second lands midway: 20 + (60 - 20) / 2 =
    // 40.
    sequence.frames[0].animationTime = 1;
    object.FinishBuild();

    Advance(0.5f);
    EXPECT_NEAR(skinned.GetBlendShapeWeight(0), 40, 1);
}

// Offers a generator with the templates A, B and C, in that order, on a host at x = 3.
class TemplatesGeneratorTest : public Testing::FrameworkFixture {
public:
    TemplatesGeneratorTest() {
        // The database is global, so documents left by other tests are removed before and these
        // ones afterwards.
        Engine::AssetDatabase::Global().Clear();
        for (const char* name : {"A", "B", "C"}) {
            Engine::AssetDatabase::Global().AddDocument(
                std::string("templates/") + name, std::string(R"({"template": {"name": ")") + name + "\"}}");
        }
        GameObject& host = GameObject::Create("Generator");
        host.GetTransform().SetPosition({3, 0, 0});
        generator = &host.AddComponent<TemplatesGenerator>();
        for (const char* name : {"A", "B", "C"}) {
            // The list holds pointers obtained from the database, so the documents have to be
            // added before this loop.
            generator->templates.push_back(
                &Engine::AssetDatabase::Global().GetTemplate(std::string("templates/") + name));
        }
    }
    ~TemplatesGeneratorTest() override { Engine::AssetDatabase::Global().Clear(); }
    // Returns the child's name only when there is exactly one; otherwise the text gives the count,
    // so a failed comparison shows whether children were left over or missing.
    std::string Spawned() const {
        const GameObject& host = generator->GetGameObject();
        return host.GetChildCount() == 1 ? host.GetChild(0).GetName()
                                         : "children: " + std::to_string(host.GetChildCount());
    }
    TemplatesGenerator* generator = nullptr;
};

TEST_F(TemplatesGeneratorTest, StepsClampAtBothEndsAndKeepOneChild) {
    // The first step gives A, not B, so the generator starts before the beginning of the list.
    generator->SpawnNext();
    EXPECT_EQ(Spawned(), "A");
    EXPECT_FLOAT_EQ(generator->GetGameObject().GetChild(0).GetTransform().GetPosition().x, 3);
    generator->SpawnNext();
    generator->SpawnNext();
    // The steps so far give A, B, C and C again, as the last one has nowhere to go.
    generator->SpawnNext();
    EXPECT_EQ(Spawned(), "C");
    generator->SpawnPrevious();
    generator->SpawnPrevious();
    // Going back gives B, A and A again.
    generator->SpawnPrevious();
    EXPECT_EQ(Spawned(), "A");
}

TEST_F(TemplatesGeneratorTest, AnEmptyListSpawnsNothing) {
    generator->templates.clear();
    generator->SpawnNext();
    EXPECT_EQ(Spawned(), "children: 0");
}

}  // namespace
