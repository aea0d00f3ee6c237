/*
 * Checks that components described in JSON documents are created with their fields filled in. The
 * fixture registers the component types, which must happen before a template is instantiated. A
 * test then adds documents to the global asset database, instantiates a template and reads the
 * fields of the objects it gets. That database outlives a single test, so it is cleared before and
 * after each one.
 */
#include <gtest/gtest.h>

#include "framework/FrameworkTypes.hpp"
#include "framework/ui/VideoFollowFinger.hpp"
#include "framework/utils/AuthoringAids.hpp"
#include "framework/utils/KeyframeSequences.hpp"
#include "framework/utils/PathFollower.hpp"
#include "framework/utils/PathRecorder.hpp"
#include "framework/utils/UVScrollers.hpp"
#include "framework/utils/UtilityTypes.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/render/RenderTypes.hpp"
#include "tests/support/FrameworkFixture.hpp"

using namespace Pellum;

namespace {

class UtilityTypesTest : public Testing::FrameworkFixture {
public:
    UtilityTypesTest() {
        Utils::RegisterUtilityTypes();
        Utils::RegisterUtilityTypes();  // a second call does nothing
        RegisterFrameworkTypes();       // the joysticks and video overlays are screen parts
        Engine::AssetDatabase::Global().Clear();
    }
    ~UtilityTypesTest() override { Engine::AssetDatabase::Global().Clear(); }
};

TEST_F(UtilityTypesTest, ComponentsLoadWithTheirEditorFields) {
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
    // The template mixes plain numbers with values that have to be looked up by name: enum values,
    // a key code and an object reference. The reference names the sibling object Head, yet the
    // field it fills holds the recorder component on that object.
    assets.AddDocument("templates/Snake", R"({"template": {
        "name": "Snake",
        "components": [{"type": "RotatorSequence", "loopType": "Yoyo", "updateType": "Late",
                        "keyframes": [{"endValue": [0, 90, 0], "duration": 2, "ease": "InOutSine"}]}],
        "children": [
            {"name": "Head", "components": [{"type": "PathRecorder", "pointsCount": 7, "distanceThreshold": 0.25,
                                             "updateType": "FixedUpdate"}]},
            {"name": "Tail", "components": [{"type": "PathFollower", "offset": 1.5, "useLerp": true,
                                             "pathRecorder": {"ref": "Head"}}]},
            {"name": "Finger", "components": [{"type": "VideoFollowFingerScale", "showOnlyOnPress": true,
                                               "toggleShowOnlyOnPressKeyCode": "Space", "scale": 0.6}]}
        ]}})");

    Engine::GameObject& snake = assets.Instantiate(assets.GetTemplate("templates/Snake"));

    auto* sequence = snake.GetComponent<Utils::RotatorSequence>();
    // Stops the test here if the type was not created, since the next lines dereference the
    // pointer.
    ASSERT_NE(sequence, nullptr);
    EXPECT_EQ(sequence->loopType, Tweening::LoopType::Yoyo);
    EXPECT_EQ(sequence->updateType, Tweening::UpdatePhase::Late);
    ASSERT_EQ(sequence->keyframes.size(), 1u);
    EXPECT_EQ(sequence->keyframes[0].ease, Tweening::Ease::InOutSine);
    auto* recorder = snake.Find("Head")->GetComponent<Utils::PathRecorder>();
    // No frame has run, yet the trail has 7 points, so pointsCount was loaded before the recorder
    // filled it.
    EXPECT_EQ(recorder->controlPoints.size(), 7u);
    // The sequence and the recorder both have a field called updateType, but with different enums,
    // so the text is read according to the component's own field.
    EXPECT_EQ(recorder->updateType, Utils::UpdateType::FixedUpdate);
    auto* follower = snake.Find("Tail")->GetComponent<Utils::PathFollower>();
    EXPECT_EQ(follower->pathRecorder.Get(), recorder);
    EXPECT_FLOAT_EQ(follower->offset, 1.5f);
    auto* finger = snake.Find("Finger")->GetComponent<Pellum::UI::VideoFollowFingerScale>();
    EXPECT_EQ(finger->toggleShowOnlyOnPressKeyCode, Engine::KeyCode::Space);
    // 0.6 has no exact binary value, so the comparison allows for rounding.
    EXPECT_FLOAT_EQ(finger->scale, 0.6f);
}

TEST_F(UtilityTypesTest, MaterialComponentsTakeTheirMaterialFromAnAsset) {
    // The water document is a settings asset of the type Material, so the render types are
    // registered before it is used.
    Render::RegisterTypes();
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
    assets.AddDocument("materials/Water", R"({"settings": "Material", "values": {"color": "#3080FF"}})");
    assets.AddDocument("templates/Pond", R"({"template": {
        "name": "Pond",
        "components": [{"type": "SharedUVScroller", "material": "materials/Water", "scrollSpeed": [1, 0]},
                       {"type": "ToonCustomLightDirection", "material": "materials/Water"}]}})");

    Engine::GameObject& pond = assets.Instantiate(assets.GetTemplate("templates/Pond"));

    const auto& water = assets.Get<Render::MaterialAsset>("materials/Water").GetMaterial();
    // Without this check, a material that failed to load would leave nulls on both sides, and the
    // comparisons below would pass.
    ASSERT_NE(water, nullptr);
    // Both components must hold the asset's own material and not a copy, so that a change to it
    // shows everywhere it is used.
    EXPECT_EQ(pond.GetComponent<Utils::SharedUVScroller>()->material, water);
    EXPECT_EQ(pond.GetComponent<Utils::ToonCustomLightDirection>()->material, water);
}

}  // namespace
