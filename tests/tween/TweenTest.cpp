/*
 * Covers single tweens: when they read their start, which types they animate, how they loop, shake
 * and type text, and what ends them. The tests build tweens on the fixture's manager, move time
 * with Advance or with Update for a chosen phase, and compare the property with a value worked out
 * by hand. Building a tween leaves the property alone, so a test can still change it before the
 * first update. Handles returned by the builders are used to ask whether a tween still lives.
 */
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <stdexcept>
#include <string>

#include "TweenFixture.hpp"

namespace TweenTests {
namespace {

using Tweening::Ease;
using Tweening::LoopType;
using Tweening::UpdatePhase;

// From 6, half the way to 10 is 8; a start value read while building would have given 5.
TEST_F(TweensTest, ReadsItsStartValueWhenItStartsPlaying) {
    Property x;
    FloatTo(x, 10.0f, 1.0f);
    x.value = 6.0f;  // moved after building, before the first update
    Advance(0.5f);
    EXPECT_FLOAT_EQ(x.value, 8.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(x.value, 10.0f);
}

TEST_F(TweensTest, AnimatesVectorsAndColours) {
    glm::vec2 anchored(0.0f, 10.0f);
    glm::vec3 position(1.0f, 2.0f, 3.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    tweens.To<glm::vec2>([&] { return anchored; }, [&](glm::vec2 v) { anchored = v; }, glm::vec2(4.0f, 0.0f),
                         1.0f);
    tweens.To<glm::vec3>([&] { return position; }, [&](glm::vec3 v) { position = v; }, glm::vec3(3.0f), 1.0f);
    tweens
        .To<glm::vec4>([&] { return colour; }, [&](glm::vec4 v) { colour = v; },
                       glm::vec4(0.0f, 0.5f, 1.0f, 1.0f), 1.0f)
        .SetEase(Ease::OutQuad);
    // OutQuad at 0.5 is 0.75, so red goes from 1 to 0.25 and green from 1 to 1 - 0.5 * 0.75 =
    // 0.625. These are exact binary fractions, which is why the checks can use plain equality.
    Advance(0.5f);
    EXPECT_EQ(anchored, glm::vec2(2.0f, 5.0f));
    EXPECT_EQ(position, glm::vec3(2.0f, 2.5f, 3.0f));
    EXPECT_EQ(colour, glm::vec4(0.25f, 0.625f, 1.0f, 0.75f));  // eased: 3/4 of the way
}

// A quaternion and its negative describe the same rotation, but blending towards the wrong sign
// turns through 270 degrees instead of 90. Halfway along the short way the angle is 45 degrees
// about positive y.
TEST_F(TweensTest, RotatesTheShortWay) {
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    // The same quarter turn about y, written with the sign that points the long way round.
    const glm::quat quarter = -glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    tweens.To<glm::quat>([&] { return rotation; }, [&](glm::quat q) { rotation = q; }, quarter, 1.0f);
    Advance(0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
    EXPECT_NEAR(glm::axis(rotation).y, 1.0f, 1e-5f);
    Advance(0.5f);
    // The result may carry either sign, so the absolute dot product is compared.
    EXPECT_NEAR(std::abs(glm::dot(rotation, quarter)), 1.0f, 1e-6f);
}

// Values expected a quarter into the second cycle, a quarter into the third, and after the third.
struct LoopCase {
    LoopType type;
    float at1_25;
    float at2_25;
    float atEnd;
};

// With cycles from 0 to 10, yoyo runs backwards in the second one and is at 7.5, then forwards
// again at 2.5. Incremental adds 10 per cycle: 12.5, 22.5 and finally 30. The three advances add
// up to exactly 3 s, so the tween has ended by the last check.
TEST_F(TweensTest, LoopsRestartYoyoOrIncrement) {
    const LoopCase cases[] = {
        {LoopType::Restart, 2.5f, 2.5f, 10.0f},
        {LoopType::Yoyo, 7.5f, 2.5f, 10.0f},
        {LoopType::Incremental, 12.5f, 22.5f, 30.0f},
    };
    for (const LoopCase& loop : cases) {
        Property x;
        const Tweening::Tween tween = FloatTo(x, 10.0f, 1.0f).SetLoops(3, loop.type);
        Advance(1.25f);
        EXPECT_FLOAT_EQ(x.value, loop.at1_25) << static_cast<int>(loop.type);
        Advance(1.0f);
        EXPECT_FLOAT_EQ(x.value, loop.at2_25) << static_cast<int>(loop.type);
        Advance(0.75f);
        EXPECT_FLOAT_EQ(x.value, loop.atEnd) << static_cast<int>(loop.type);
        EXPECT_FALSE(tween.IsActive());
    }
}

// 64 frames of 1/64 s make exactly 1 s. The strength applies per axis, so z, with strength 0, must
// not move at all, and the last frame has to restore the start position exactly.
TEST_F(TweensTest, ShakeSwingsWithinItsStrengthAndComesBackToRest) {
    glm::vec3 position(5.0f, 0.0f, 0.0f);
    tweens.Shake([&] { return position; }, [&](glm::vec3 p) { position = p; }, 1.0f,
                 glm::vec3(2.0f, 1.0f, 0.0f));
    int directionChanges = 0;
    float lastX = position.x;
    float lastStep = 0.0f;
    for (int frame = 0; frame < 64; ++frame) {
        tweens.Update(UpdatePhase::Normal, 1.0f / 64.0f, 1.0f / 64.0f);
        EXPECT_LE(std::abs(position.x - 5.0f), 2.0f + 1e-5f);
        EXPECT_LE(std::abs(position.y), 1.0f + 1e-5f);
        EXPECT_EQ(position.z, 0.0f);
        const float step = position.x - lastX;
        // Two steps of opposite sign have a negative product. lastStep starts at zero, so the
        // first movement does not count as a change.
        if (step * lastStep < 0.0f) ++directionChanges;
        // Frames without movement are skipped, so a turn with a standstill in between is still
        // counted.
        if (step != 0.0f) lastStep = step;
        lastX = position.x;
    }
    EXPECT_GE(directionChanges, 5);
    EXPECT_EQ(position, glm::vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(TweensTest, SnappedShakeStaysOnWholeUnits) {
    glm::vec3 position(3.0f, 4.0f, 0.0f);
    tweens.Shake([&] { return position; }, [&](glm::vec3 p) { position = p; }, 0.5f, 6.0f, 10, 90.0f, true);
    for (int frame = 0; frame < 8; ++frame) {
        Advance(0.0625f, 0.0625f);
        // Equal to its own rounding means that each component is a whole number, here checked in
        // all eight frames of the 0.5 s shake.
        EXPECT_EQ(position, glm::round(position));
    }
}

TEST_F(TweensTest, TypesTextOneCharacterAtATime) {
    std::vector<std::string> shown;
    // The text has five characters in six bytes. A hex escape takes in all hex digits that follow
    // it, and the letter l is not one, so the literal needs no split after \xA9.
    tweens.TypeText([&](std::string_view text) { shown.emplace_back(text); }, "h\xC3\xA9llo", 1.0f);
    Advance(1.0f, 0.0625f);
    // 16 updates but only 6 distinct prefixes; the two-byte "é" is never cut in half.
    const std::vector<std::string> expected = {"",           "h",           "h\xC3\xA9",
                                               "h\xC3\xA9l", "h\xC3\xA9ll", "h\xC3\xA9llo"};
    EXPECT_EQ(shown, expected);
}

// Each phase gets a different amount of time, so a tween advanced by the wrong phase would show a
// wrong value. Fixed is updated twice and adds up to 0.25, and the manual tween stays at 0 until
// its own phase is updated.
TEST_F(TweensTest, EachPhaseAdvancesOnlyItsOwnTweens) {
    Property normal, late, fixed, manual;
    FloatTo(normal, 1.0f, 1.0f);
    FloatTo(late, 1.0f, 1.0f).SetUpdate(UpdatePhase::Late);
    FloatTo(fixed, 1.0f, 1.0f).SetUpdate(UpdatePhase::Fixed);
    FloatTo(manual, 1.0f, 1.0f).SetUpdate(UpdatePhase::Manual);
    tweens.Update(UpdatePhase::Normal, 0.25f, 0.25f);
    tweens.Update(UpdatePhase::Late, 0.5f, 0.5f);
    tweens.Update(UpdatePhase::Fixed, 0.125f, 0.125f);
    tweens.Update(UpdatePhase::Fixed, 0.125f, 0.125f);
    EXPECT_FLOAT_EQ(normal.value, 0.25f);
    EXPECT_FLOAT_EQ(late.value, 0.5f);
    EXPECT_FLOAT_EQ(fixed.value, 0.25f);
    EXPECT_FLOAT_EQ(manual.value, 0.0f);
    tweens.Update(UpdatePhase::Manual, 0.75f, 0.75f);
    EXPECT_FLOAT_EQ(manual.value, 0.75f);
}

// Four frames with a scaled step of 0 and an unscaled step of 0.125 s move only the independent
// tween, to 0.5.
TEST_F(TweensTest, AnIndependentTweenRunsAtTimeScaleZero) {
    Property scaled, independent;
    FloatTo(scaled, 1.0f, 1.0f);
    FloatTo(independent, 1.0f, 1.0f).SetUpdate(true);
    for (int frame = 0; frame < 4; ++frame) tweens.Update(UpdatePhase::Normal, 0.0f, 0.125f);
    EXPECT_FLOAT_EQ(scaled.value, 0.0f);
    EXPECT_FLOAT_EQ(independent.value, 0.5f);
}

// The lambdas hold the raw pointer, as a captured shared_ptr would keep the target alive. The
// first check shows that the tween was running before its target went away.
TEST_F(TweensTest, ATweenOfADestroyedTargetIsKilledWithoutTouchingIt) {
    auto target = std::make_shared<float>(0.0f);
    float* raw = target.get();
    bool killed = false;
    const Tweening::Tween tween =
        tweens.To<float>([raw] { return *raw; }, [raw](float v) { *raw = v; }, 1.0f, 1.0f)
            .SetTarget(target)
            .OnKill([&] { killed = true; });
    Advance(0.25f);
    EXPECT_FLOAT_EQ(*target, 0.25f);
    target.reset();  // the setter would now write freed memory
    Advance(0.25f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(killed);
}

// The failing tween is built before the healthy one, so the healthy value shows that the update
// went on after the exception.
TEST_F(TweensTest, SafeModeKillsAFailingTweenAndCarriesOn) {
    Tweening::Settings settings;
    settings.safeMode = true;
    Tweening::Tweens safe(Logged(logged, std::move(settings)));
    Property healthy;
    const Tweening::Tween failing =
        safe.To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("gone"); }, 1.0f, 1.0f);
    safe.To<float>(healthy.Get(), healthy.Set(), 1.0f, 1.0f);
    safe.Update(UpdatePhase::Normal, 0.5f, 0.5f);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_FLOAT_EQ(healthy.value, 0.5f);
    // Has to be an ASSERT, since the next line reads the first entry.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("gone"), std::string::npos);

    // The fixture's manager does not switch safe mode on, so the same exception leaves Update and
    // reaches the caller.
    tweens.To<float>([] { return 0.0f; }, [](float) { throw std::runtime_error("gone"); }, 1.0f, 1.0f);
    EXPECT_THROW(Advance(0.125f), std::runtime_error);
}

// The refused tween still yields a handle that can be asked, and the refusal leaves one message in
// the log.
TEST_F(TweensTest, ATweenWithoutASetterIsNotBuilt) {
    const Tweening::Tween tween = tweens.To<float>([] { return 0.0f; }, nullptr, 1.0f, 1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(logged.size(), 1u);
    Advance(1.0f);  // nothing to call
}

// Kill and Pause through the old handle must do nothing, although its storage now belongs to the
// second tween, which keeps playing and reaches 0.5.
TEST_F(TweensTest, AHandleOfReusedStorageReadsAsDead) {
    Property a, b;
    const Tweening::Tween first = FloatTo(a, 1.0f, 1.0f);
    first.Kill();
    const Tweening::Tween second = FloatTo(b, 1.0f, 1.0f);  // takes the freed storage
    EXPECT_FALSE(first.IsActive());
    first.Kill();
    first.Pause();
    EXPECT_TRUE(second.IsPlaying());
    Advance(0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.5f);
    EXPECT_FLOAT_EQ(a.value, 0.0f);
}

}  // namespace
}  // namespace TweenTests
