/*
 * Runs a Base component's sequences, delays, fades and colour setters on live game objects and
 * checks the outcome by reading back positions, alphas and counters. A test builds its objects,
 * starts the timed work, steps the fixture's clock with Frame or Advance, and then checks. Margins
 * are chosen so that a duration has clearly passed or clearly not passed at the check.
 */
#include <gtest/gtest.h>

#include "framework/core/Base.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "tests/support/FrameworkFixture.hpp"

using namespace Pellum::Core;
using Engine::GameObject;

namespace {

class BareBase : public Base {};

class BaseTest : public Testing::FrameworkFixture {
public:
    // Each call creates a new object; the reference dies with that object.
    BareBase& MakeProbe(const char* name = "probe", GameObject* parent = nullptr) {
        return GameObject::Create(name, parent).AddComponent<BareBase>();
    }
};

TEST_F(BaseTest, DeactivatingKillsAPendingTimedActionWithoutRunningIt) {
    BareBase& probe = MakeProbe();
    int calls = 0;
    probe.Sequence({probe.Delay(1), probe.OnFinish([&] { ++calls; })});
    EXPECT_TRUE(probe.IsAnySequenceRunning());
    Advance(0.5f);
    probe.Deactivate();
    EXPECT_FALSE(probe.IsAnySequenceRunning());
    probe.Activate();
    // Two seconds would be ample for a sequence that was merely paused to finish its 1 second
    // delay, so a count of 0 tells a kill from a pause.
    Advance(2);
    EXPECT_EQ(calls, 0);
}

TEST_F(BaseTest, AFinishedSequenceLeavesTheRegistry) {
    BareBase& probe = MakeProbe();
    int calls = 0;
    probe.Sequence({probe.Delay(0.2f), probe.OnFinish([&] { ++calls; })}).SetId("wait");
    EXPECT_TRUE(probe.ContainsSequence("wait"));
    Advance(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(probe.ContainsSequence("wait"));
    EXPECT_FALSE(probe.IsAnySequenceRunning());
}

TEST_F(BaseTest, KillSequenceByIdCompletesEveryMatchAndLeavesUntaggedOnes) {
    BareBase& probe = MakeProbe();
    probe.Sequence({probe.MoveX(10, 1)}).SetId("shake");
    probe.Sequence({probe.ScaleY(3, 1)}).SetId("shake");
    int untaggedCalls = 0;
    probe.Sequence({probe.Delay(0.5f), probe.OnFinish([&] { ++untaggedCalls; })});
    // One frame brings neither tween near its end, so reading exactly 10 and 3 below shows that
    // the kill with `true` jumped both to their targets.
    Frame();
    probe.KillSequence("shake", true);
    EXPECT_FLOAT_EQ(probe.GetPositionX(), 10);
    EXPECT_FLOAT_EQ(probe.GetScaleY(), 3);
    // The survivor is the untagged delay, which still has to run its callback.
    EXPECT_EQ(probe.GetSequences().size(), 1u);
    Advance(1);
    EXPECT_EQ(untaggedCalls, 1);
}

TEST_F(BaseTest, UiLayerSequencesRunAtTimeScaleZeroAndOthersWait) {
    BareBase& world = MakeProbe("world");
    BareBase& ui = MakeProbe("ui");
    // The layer is what sets the two probes apart; their moves are identical.
    ui.GetGameObject().SetLayer(Engine::Layers::NameToLayer("UI"));
    world.Sequence({world.MoveX(1, 0.5f)});
    ui.Sequence({ui.MoveX(1, 0.5f)});
    runtime.GetTime().timeScale = 0;
    Advance(1);
    EXPECT_FLOAT_EQ(world.GetPositionX(), 0);
    EXPECT_FLOAT_EQ(ui.GetPositionX(), 1);
}

TEST_F(BaseTest, DelayCoroutineNeverFiresInTheFrameOfTheCall) {
    BareBase& probe = MakeProbe();
    Frame();  // the routine subtracts the last frame's time, so let one frame have passed
    int calls = 0;
    probe.DelayAction(0, [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
    // Passing true makes the delay count unscaled time. With timeScale at 0 it has seen 0.05 of
    // 0.1 after the first step and 0.15 after the second.
    probe.DelayAction(
        0.1f, [&] { ++calls; }, true);
    runtime.GetTime().timeScale = 0;
    Advance(0.05f);
    EXPECT_EQ(calls, 1);
    Advance(0.1f);
    EXPECT_EQ(calls, 2);
}

TEST_F(BaseTest, FadeAllLeavesACustomFadeGraphicAtItsOwnAlpha) {
    GameObject& panel = GameObject::Create("panel");
    panel.UseTransform<UI::RectTransform>();
    auto& fader = panel.AddComponent<BareBase>();
    GameObject& background = GameObject::Create("background", &panel);
    background.UseTransform<UI::RectTransform>();
    background.AddComponent<UI::Image>().SetAlpha(0.6f);
    background.AddComponent<CustomFadeAll>();
    GameObject& label = GameObject::Create("label", &panel);
    label.UseTransform<UI::RectTransform>();
    auto& text = label.AddComponent<UI::Text>();
    int finished = 0;
    fader.FadeAll(0, 0.5f, Tweening::Ease::Linear, [&] { ++finished; });
    Advance(0.6f);
    EXPECT_FLOAT_EQ(text.GetAlpha(), 0);
    EXPECT_FLOAT_EQ(background.GetComponent<UI::Image>()->GetAlpha(), 0.6f);
    // One callback for the whole fade, not one for each graphic under the panel.
    EXPECT_EQ(finished, 1);
}

TEST_F(BaseTest, ColourGoesToTheGraphicElseTheOwnMaterialElseIsNotSupported) {
    GameObject& mesh = GameObject::Create("mesh");
    auto& renderer = mesh.AddComponent<Render::MeshRenderer>();
    auto shared = std::make_shared<Render::Material>();
    renderer.SetSharedMaterial(shared);
    auto& onMesh = mesh.AddComponent<BareBase>();
    onMesh.SetColorRGB({1, 0, 0, 0.2f});
    // Replaces only the alpha: (1, 0, 0, 0.2) becomes (1, 0, 0, 0.5).
    onMesh.SetFade(0.5f);
    EXPECT_EQ(onMesh.GetColor(), Engine::Color(1, 0, 0, 0.5f));
    EXPECT_EQ(shared->GetColor(), Engine::Color(1)) << "the shared material stays as it was";

    BareBase& bare = MakeProbe("bare");
    EXPECT_THROW(bare.GetColor(), NotSupportedException);
    EXPECT_THROW(bare.SetFillAmount(0.5f), NotSupportedException);
}

TEST_F(BaseTest, ATweenOnADestroyedObjectNeverTouchesIt) {
    BareBase& owner = MakeProbe("owner");
    BareBase& victim = MakeProbe("victim");
    // The owner holds the sequence while the tween moves the victim, so destroying the victim does
    // not end the sequence through its holder.
    owner.Sequence({victim.MoveX(5, 1)});
    Frame();
    Engine::DestroyImmediate(victim.GetGameObject());
    Advance(2);  // under the sanitizers a touch of freed memory fails here
    EXPECT_FALSE(owner.IsAnySequenceRunning());
}

}  // namespace
