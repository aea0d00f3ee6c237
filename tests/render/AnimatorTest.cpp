/*
 * Checks the animator on a small controller built in code. Parameters set by hash choose
 * transitions between states, each state's motions offset a child node from its rest pose, and
 * inverse kinematics then has the last word on that node. Parameter changes take effect on the
 * next frame, so the tests set, advance and then read the state name or the node's position;
 * Rebind, Play and switching off act at once. The last tests need no animator: they check how a
 * controller resolves names and evaluate motions directly.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/AnimatorController.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Engine;
using namespace Render;

namespace {

// The hashes must come from the exact names the controller declares below; a hash without a
// parameter only gives a warning when it is set.
const int Walk = Animator::StringToHash("walk");
const int Merge = Animator::StringToHash("merge");
const int Pace = Animator::StringToHash("pace");

// Builds a transition with one condition and no blend, so the switch is complete in the frame that
// takes it. The threshold matters only to modes that compare a number, such as Greater.
AnimatorTransition When(std::string to, std::string parameter, ConditionMode mode = ConditionMode::If,
                        float threshold = 0) {
    AnimatorTransition transition;
    transition.to = std::move(to);
    transition.conditions = {{std::move(parameter), mode, threshold}};
    transition.duration = 0;
    return transition;
}

// The animal's controller, in small: idle bob, a waddle while walking, a one-off hop on merge.
std::unique_ptr<AnimatorController> AnimalController() {
    auto controller = std::make_unique<AnimatorController>();
    controller->parameters = {{"walk", ParameterKind::Bool},
                              {"merge", ParameterKind::Trigger},
                              {"pace", ParameterKind::Float, 0.5f}};
    AnimatorState idle{"Idle", {{MotionKind::Bob, "Model", 0.1f, 1}}, 1, true, 1, {When("Walk", "walk")}};
    AnimatorState walk{
        "Walk", {{MotionKind::Waddle, "Model", 10, 2}},
        1,      true,
        1,      {When("Idle", "walk", ConditionMode::IfNot), When("Run", "pace", ConditionMode::Greater, 2)}};
    // Has no condition, only an exit time, so Merge is left when its pass is over and not before.
    AnimatorTransition back;
    back.to = "Idle";
    back.hasExitTime = true;
    back.duration = 0;
    AnimatorState merge{"Merge", {{MotionKind::Hop, "Model", 0.5f, 2}}, 0.5f, false, 1, {back}};
    // Has no transitions of its own, so neither walk nor pace can end it; only the any-state
    // transition on merge leads out.
    AnimatorState run{"Run", {{MotionKind::Bob, "Model", 0.2f, 4}}, 1, true, 1, {}};
    controller->states = {idle, walk, merge, run};
    // Belongs to no single state, so the merge trigger is answered from wherever the animator
    // happens to be.
    controller->anyStateTransitions = {When("Merge", "merge")};
    return controller;
}

class AnimatorTest : public Testing::RuntimeFixture {
protected:
    AnimatorTest() : controller(AnimalController()) {
        GameObject& animal = GameObject::Create("Animal");
        // Motions find their target by name, so this child must be called "Model" as in the
        // controller. Its height of 0.3 is the rest pose that the offsets are added to.
        model = &GameObject::Create("Model", &animal);
        model->GetTransform().SetLocalPosition({0, 0.3f, 0});
        animator = &animal.AddComponent<Animator>();
        animator->controller = controller.get();
    }

    Vec3 ModelPosition() const { return model->GetTransform().GetLocalPosition(); }

    // Owns what the animator holds by plain pointer. Each test gets a fixture of its own, so a
    // test may edit the states without touching the others.
    std::unique_ptr<AnimatorController> controller;
    GameObject* model;
    Animator* animator;
};

TEST(AnimatorHashTest, StringToHashIsFnv1a) {
    // Evaluated at compile time, so StringToHash has to remain usable in constant expressions.
    static_assert(Animator::StringToHash("") == static_cast<int>(2166136261u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_NE(Animator::StringToHash("win"), Animator::StringToHash("lose"));
}

TEST_F(AnimatorTest, StartsInTheDefaultStateWithDefaultParameters) {
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_FALSE(animator->GetBool(Walk));
    EXPECT_EQ(animator->GetFloat(Pace), 0.5f);
    EXPECT_TRUE(animator->HasParameter(Merge));
    EXPECT_FALSE(animator->HasParameter(Animator::StringToHash("fly")));
}

TEST_F(AnimatorTest, BoolParametersSwitchStatesBothWays) {
    animator->SetBool(Walk, true);
    Frame();
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    Advance(0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk") << "a held bool keeps the state";
    // Walk leads to Run only above a pace of 2; the default of 0.5 kept it from firing until now.
    // The walk flag is still set, so the way back to Idle stays closed.
    animator->SetFloat(Pace, 3);
    Frame();
    EXPECT_EQ(animator->GetCurrentStateName(), "Run");
    Frame();
    EXPECT_EQ(animator->GetCurrentStateName(), "Run");
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndResets) {
    animator->SetTrigger(Merge);
    Frame();
    EXPECT_EQ(animator->GetCurrentStateName(), "Merge");
    // The hop lasts half a second, then its exit time leads back; the spent trigger fires no more.
    Advance(0.55f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    // Another half second in Idle: a trigger that had not been used up would start the hop again.
    Advance(0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    // A trigger reset before the animator saw it does nothing.
    animator->SetTrigger(Merge);
    animator->ResetTrigger(Merge);
    Frame();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, RebindRestoresDefaultsStateAndRestPose) {
    animator->SetBool(Walk, true);
    // Differs from the default of 0.5, so that a restored value can be told apart, but stays under
    // 2, so that the state is still Walk.
    animator->SetFloat(Pace, 1.5f);
    Advance(0.3f);
    ASSERT_EQ(animator->GetCurrentStateName(), "Walk");
    EXPECT_NE(model->GetTransform().GetLocalRotation(), Math::Identity()) << "waddling";
    // No frame follows, so the trigger is still pending when Rebind runs, and Rebind has to clear
    // it along with the other parameters.
    animator->SetTrigger(Merge);

    animator->Rebind();
    EXPECT_FALSE(animator->GetBool(Walk));
    EXPECT_EQ(animator->GetFloat(Pace), 0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_EQ(animator->GetNormalizedTime(), 0);
    EXPECT_EQ(ModelPosition(), Vec3(0, 0.3f, 0));
    EXPECT_EQ(model->GetTransform().GetLocalRotation(), Math::Identity());
    Frame();
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle") << "the trigger was reset too";
}

TEST_F(AnimatorTest, MotionsOffsetFromTheRestPoseWithoutDrifting) {
    float highest = 0;
    // 600 frames of 0.01 s are 6 s, six passes of the one-second Idle. An offset added to the last
    // pose instead of the rest pose would pile up over them and move the node away from 0.3.
    for (int frame = 0; frame < 600; ++frame) {
        Frame(0.01f);
        highest = std::max(highest, ModelPosition().y);
        EXPECT_GE(ModelPosition().y, 0.3f - 1e-5f);
    }
    EXPECT_NEAR(highest, 0.4f, 1e-3f) << "a bob of 0.1 over the rest height";
    EXPECT_NEAR(ModelPosition().y, 0.3f, 1e-4f) << "whole cycles end at rest";
    EXPECT_NEAR(animator->GetNormalizedTime(), 6, 1e-3f);

    // Switched off, the node goes back to rest.
    Advance(0.25f);
    // A quarter of a pass has gone by, so the node is off its rest height and the return to
    // exactly 0.3 is a real change.
    animator->SetEnabled(false);
    EXPECT_EQ(ModelPosition(), Vec3(0, 0.3f, 0));
}

TEST_F(AnimatorTest, BlendsIntoTheNextStateOverTheTransitionDuration) {
    controller->states[0].transitions[0].duration = 0.2f;
    // The animator works from the resolved form of the controller, so an edit to the states must
    // be resolved again before it counts.
    controller->Resolve();
    Advance(0.5f);  // half a bob: at its top
    ASSERT_NEAR(ModelPosition().y, 0.4f, 1e-3f);
    animator->SetBool(Walk, true);
    // Half of the 0.2 s blend: the height is a mix of the bob and the waddle, between 0.3 and 0.4.
    // The next frame brings the total to 0.3 s and ends the blend; a waddle turns the node without
    // lifting it, so the height is back at rest.
    Frame(0.1f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_GT(ModelPosition().y, 0.3f + 1e-3f) << "still part bob";
    EXPECT_LT(ModelPosition().y, 0.4f);
    Frame(0.2f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_NEAR(ModelPosition().y, 0.3f, 1e-5f) << "all waddle now";
}

TEST_F(AnimatorTest, NormalisedTimeCountsPassesAndPlayJumps) {
    Advance(0.25f);
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.25f, 1e-4f);
    // Play skips conditions and takes effect without a frame. The second argument is the
    // normalized time to start at, here halfway through the hop.
    animator->Play("Merge", 0.5f);
    EXPECT_EQ(animator->GetCurrentStateName(), "Merge");
    EXPECT_NEAR(animator->GetNormalizedTime(), 0.5f, 1e-5f);
    // Only 0.25 s of the hop is left, so at normal speed the second that follows would have led
    // back to Idle.
    animator->speed = 0;
    Advance(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Merge") << "speed 0 holds the animator";
}

TEST_F(AnimatorTest, UnknownParametersAndKindMismatchesAreWarnings) {
    animator->SetBool(Animator::StringToHash("fly"), true);
    EXPECT_TRUE(ErrorLog::Contains("does not exist"));
    // Emptied between the two cases, so the second check can only match a message of its own.
    ErrorLog::Clear();
    animator->SetTrigger(Walk);
    EXPECT_TRUE(ErrorLog::Contains("another kind"));
    EXPECT_FALSE(animator->GetBool(Walk));
}

TEST_F(AnimatorTest, InverseKinematicsRunsAfterThePoseAndPlacesGoalNodes) {
    controller->ikGoals = {{IKGoal::RightHand, "Model"}};
    // The goal was added after the animator had been set up, and Rebind makes it take the
    // controller in again.
    animator->Rebind();
    int calls = 0;
    // The callback runs once a frame, after the motions have moved the node and before the goals
    // are applied, so what it sets is used in the same frame.
    animator->onAnimatorIK = [&](Animator& a) {
        ++calls;
        EXPECT_GT(ModelPosition().y, 0.3f) << "the motion pass already ran";
        a.SetIKPosition(IKGoal::RightHand, {5, 0, 0});
        a.SetIKPositionWeight(IKGoal::RightHand, 1);
    };
    Frame(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(glm::distance(model->GetTransform().GetPosition(), Vec3(5, 0, 0)), 0, 1e-5f);
    // With weight 1 the goal replaced the motion entirely and put the node at the world position.
    // Weight 0 must hand it back, with no trace of the 5 on x.
    animator->onAnimatorIK = [](Animator& a) { a.SetIKPositionWeight(IKGoal::RightHand, 0); };
    Frame(0.1f);
    EXPECT_GT(ModelPosition().y, 0.3f) << "without weight the node follows the motions again";
    EXPECT_LT(ModelPosition().x, 1e-5f);
}

TEST(AnimatorControllerTest, TransitionsToUnknownNamesAreDroppedAndReported) {
    ErrorLog::Clear();
    AnimatorController controller;
    controller.parameters = {{"walk", ParameterKind::Bool}};
    // One transition names a state that does not exist, the other a parameter that does not. Both
    // are dropped, so the count for Idle is 0 and the state itself stays.
    controller.states = {{"Idle", {}, 1, true, 1, {When("Nowhere", "walk"), When("Idle", "ghost")}}};
    const std::string problem = controller.Resolve();
    EXPECT_NE(problem.find("Nowhere"), std::string::npos);
    EXPECT_TRUE(ErrorLog::Contains("ghost"));
    EXPECT_EQ(controller.GetResolved().stateTransitions[0].count, 0);
    // Resolve only reports the problems and goes on, while loading the same controller as an asset
    // fails with an exception.
    EXPECT_THROW(controller.OnLoaded(), AssetError);
    // The log is shared and this test has no fixture, so it empties the log before and after
    // itself.
    ErrorLog::Clear();
}

TEST(MotionTest, EveryMotionStartsAtRest) {
    for (MotionKind kind : {MotionKind::Idle, MotionKind::Bob, MotionKind::Waddle, MotionKind::Squash,
                            MotionKind::Spin, MotionKind::Hop, MotionKind::Sink}) {
        const MotionOffset offset = EvaluateMotion({kind, "", 0.5f, 2}, 0, 1);
        EXPECT_EQ(offset.position, Vec3(0));
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(glm::abs(glm::dot(offset.rotation, Math::Identity())), 1, 1e-6f);
        EXPECT_EQ(offset.scale, Vec3(1));
    }
    EXPECT_NEAR(EvaluateMotion({MotionKind::Sink, "", 0.4f, 1}, 3, 1).position.y, -0.4f, 1e-6f)
        << "stays down";
    EXPECT_NEAR(EvaluateMotion({MotionKind::Hop, "", 0.5f, 2}, 0.25f, 1).position.y, 0.5f, 1e-6f)
        << "top of a hop";
    // Halfway through, the squash is at its deepest: 1 - 0.2 = 0.8, and the bound of 0.81 leaves a
    // little room for rounding.
    EXPECT_LT(EvaluateMotion({MotionKind::Squash, "", 0.2f, 1}, 0.5f, 1).scale.y, 0.81f);
}

}  // namespace
