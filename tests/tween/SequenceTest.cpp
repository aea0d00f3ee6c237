/*
 * Plays sequences of tweens, delays and callbacks through simulated frames and checks property
 * values and the order of events. A test builds its sequence on the fixture's manager, moves time
 * with Advance or Update, and then reads the properties and the events its callbacks recorded.
 * Times are mostly multiples of the 0.125 s default step, so positions are hit exactly; tests that
 * pass another step are about long or inexact frames. The animated properties are locals captured
 * by reference and have to outlive the updates that write them.
 */
#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.hpp"

namespace TweenTests {
namespace {

using Tweening::Ease;
using Tweening::LoopType;
using Tweening::Sequence;
using Tweening::UpdatePhase;

using Events = std::vector<std::string>;

class SequenceTest : public TweensTest {
protected:
    // The component base's building blocks: one-element sequences.
    Sequence Delay(float seconds) { return tweens.CreateSequence().AppendInterval(seconds); }
    // Has no length of its own, so appended after a delay it fires at the moment the delay ends.
    Sequence OnFinish(Tweening::Callback callback) {
        return tweens.CreateSequence().AppendCallback(std::move(callback));
    }
    // A bite every `every` seconds, without end, like an eating loop.
    Sequence Loop(float every, std::string event) {
        // The interval comes first, so the first event falls at `every` seconds and not at zero.
        return tweens.CreateSequence()
            .AppendInterval(every)
            .AppendCallback(Record(std::move(event)))
            .SetLoops(-1);
    }
    // Reads the property when the callback runs, not when it is built, which lets a test see the
    // value at that point of the sequence.
    Tweening::Callback RecordValue(const Property& property) {
        return [this, &property] { events.push_back(std::to_string(property.value)); };
    }
};

// On the outer time line, a runs from 0 to 1 s, the interval lasts until 1.5 s and the inner
// sequence until 2.5 s.
TEST_F(SequenceTest, StepsKeepTheirOrderAndTimingWhenNested) {
    Property a, b;
    Sequence inner = tweens.CreateSequence();
    inner.Append(FloatTo(b, 10.0f, 1.0f)).AppendCallback(Record("inner end"));
    Sequence outer = tweens.CreateSequence();
    outer.Append(FloatTo(a, 1.0f, 1.0f))
        .AppendInterval(0.5f)
        .AppendCallback(Record("after interval"))
        .Append(inner)
        .AppendCallback(Record("outer end"))
        .OnComplete(Record("complete"))
        .OnKill(Record("kill"));
    // 1 + 0.5 + 1 seconds: the callbacks add nothing.
    EXPECT_FLOAT_EQ(outer.GetDuration(), 2.5f);

    Advance(1.0f);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_TRUE(events.empty());
    b.value = 4.0f;  // the inner tween has not started: it starts from here
    Advance(0.5f);
    EXPECT_EQ(events, Events{"after interval"});
    Advance(0.5f);
    // Now at 2.0 s, halfway through the inner tween: 4 + (10 - 4) * 0.5 = 7.
    EXPECT_FLOAT_EQ(b.value, 7.0f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(b.value, 10.0f);
    // The last four events fall on the same instant, so only their order tells them apart. The
    // outer parentheses are needed because the preprocessor would split the macro's arguments at
    // the commas inside the braces.
    EXPECT_EQ(events, (Events{"after interval", "inner end", "outer end", "complete", "kill"}));
    EXPECT_FALSE(outer.IsActive());
    EXPECT_EQ(tweens.GetActiveCount(), 0u);
}

// A single 5 s frame passes the whole 2 s sequence. The recorded 0, 1 and 3 show that each tween
// reaches its end before the callback behind it runs, and that no step is skipped.
TEST_F(SequenceTest, OneLongFrameRunsEveryStepInOrder) {
    Property x;
    Sequence sequence = tweens.CreateSequence();
    sequence.AppendCallback(RecordValue(x))
        .Append(FloatTo(x, 1.0f, 1.0f))
        .AppendCallback(RecordValue(x))
        .Append(FloatTo(x, 3.0f, 1.0f))
        .AppendCallback(RecordValue(x));
    Advance(5.0f, 5.0f);
    EXPECT_EQ(events, (Events{std::to_string(0.0f), std::to_string(1.0f), std::to_string(3.0f)}));
    EXPECT_FALSE(sequence.IsActive());
}

// The whole sequence has length zero, yet building it must not run the callback; the first update
// both fires it and ends the sequence.
TEST_F(SequenceTest, ADelayOfZeroFiresOnTheFirstUpdateNotBefore) {
    Sequence sequence = tweens.CreateSequence().Append(Delay(0.0f)).Append(OnFinish(Record("finish")));
    EXPECT_TRUE(events.empty());
    Advance(0.125f);
    EXPECT_EQ(events, Events{"finish"});
    EXPECT_FALSE(sequence.IsActive());
}

// Seven frames give 0.875 s, and the eighth lands exactly on 1 s, which has to count as reached.
TEST_F(SequenceTest, ADelayedCallbackFiresWhenItsTimeIsReached) {
    tweens.CreateSequence().Append(Delay(1.0f)).Append(OnFinish(Record("finish")));
    Advance(0.875f);
    EXPECT_TRUE(events.empty());
    Advance(0.125f);
    EXPECT_EQ(events, Events{"finish"});
}

TEST_F(SequenceTest, ACallbackAtTheVeryEndFiresWhateverTheFrameTimes) {
    // Durations whose reciprocals are not exact in binary, on 60 fps frames: the end must still count.
    for (const float first : {0.35f, 0.3f, 0.1f}) {
        // Adds the current duration to any failure message from this round.
        SCOPED_TRACE(first);
        // The three rounds share one event log.
        events.clear();
        tweens.CreateSequence()
            .Append(Delay(first))
            .Append(OnFinish(Record("middle")))
            .Append(Delay(0.5f))
            .Append(OnFinish(Record("end")));
        // 120 frames cover 2 s, while the longest sequence takes 0.35 + 0.5 = 0.85 s, so no round
        // leaves one running for the next.
        Advance(2.0f, 1.0f / 60.0f);
        EXPECT_EQ(events, (Events{"middle", "end"}));
    }
}

// The first second holds four cycles of 0.25 s. The single 0.75 s frame then crosses the ends at
// 1.25, 1.5 and 1.75 s and has to report all three, making seven.
TEST_F(SequenceTest, AnEndlessLoopBitesOncePerCycleAlsoInLongFrames) {
    Loop(0.25f, "bite");
    Advance(1.0f);
    EXPECT_EQ(events.size(), 4u);
    Advance(0.75f, 0.75f);
    EXPECT_EQ(events.size(), 7u);
}

// The loop is set on the outer sequence, so the nested delay and callback have to start afresh in
// each of the four 0.5 s cycles.
TEST_F(SequenceTest, AnEndlessLoopOfNestedStepsRepeatsThem) {
    tweens.CreateSequence().Append(Delay(0.5f)).Append(OnFinish(Record("tick"))).SetLoops(-1);
    Advance(2.0f);
    EXPECT_EQ(events.size(), 4u);
}

// One cycle lasts 1.5 s. The first value is checked after 2.0 s of play, 0.5 s into the second
// cycle, and the second value after 3.0 s, when both cycles are over.
struct SequenceLoopCase {
    LoopType type;
    float at1_5;  // the sequence grows x by 1 to 2 in its first second, then holds for half a second
    float atEnd;
};

// Halfway through the second growth, restart is at 1 + 0.5 = 1.5, while incremental goes on from 2
// and is at 2.5. Yoyo ends where it began, at 1. Each sequence is over before its x goes out of
// scope.
TEST_F(SequenceTest, SequencesLoopRestartYoyoOrIncrement) {
    const SequenceLoopCase cases[] = {
        {LoopType::Restart, 1.5f, 2.0f},
        {LoopType::Yoyo, 2.0f, 1.0f},
        {LoopType::Incremental, 2.5f, 3.0f},
    };
    for (const SequenceLoopCase& loop : cases) {
        Property x{1.0f};
        tweens.CreateSequence().Append(FloatTo(x, 2.0f, 1.0f)).AppendInterval(0.5f).SetLoops(2, loop.type);
        // Restart and incremental are at 0.5 s into their second cycle; yoyo holds its end position
        // for the first half second of its way back.
        Advance(2.0f);
        EXPECT_FLOAT_EQ(x.value, loop.at1_5) << static_cast<int>(loop.type);
        Advance(1.0f);
        EXPECT_FLOAT_EQ(x.value, loop.atEnd) << static_cast<int>(loop.type);
    }
}

// A cycle takes 1 s. At 2.25 s the pulse is halfway up from 1 to 2, at 2.75 s halfway down again,
// so both checks expect 1.5.
TEST_F(SequenceTest, ARestartingPulseStartsEveryCycleFromItsFirstStart) {
    Property scale{1.0f};
    Sequence pulse = tweens.CreateSequence();
    pulse.Append(FloatTo(scale, 2.0f, 0.5f)).Append(FloatTo(scale, 1.0f, 0.5f)).SetLoops(-1);
    Advance(2.25f);
    EXPECT_FLOAT_EQ(scale.value, 1.5f);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(scale.value, 1.5f);
}

// InQuad squares the progress. After 0.5 s of 1 s the sequence stands at 0.25 s, halfway through
// its first tween. After 0.75 s it stands at 0.5625 s, just past the callback at 0.5 s.
TEST_F(SequenceTest, AnEaseOnTheSequenceShapesItsTime) {
    Property x;
    tweens.CreateSequence()
        .Append(FloatTo(x, 1.0f, 0.5f))
        .AppendCallback(Record("half"))
        .Append(FloatTo(x, 2.0f, 0.5f))
        .SetEase(Ease::InQuad);
    Advance(0.5f);
    EXPECT_FLOAT_EQ(x.value, 0.5f);  // a quarter of the way through the sequence's time
    EXPECT_TRUE(events.empty());
    Advance(0.25f);
    EXPECT_EQ(events, Events{"half"});
}

// The 2 s after the kill match the full length of the sequence, so anything still running would
// change a value or record an event.
TEST_F(SequenceTest, KillingWithoutCompletingLeavesValuesAndSkipsCallbacks) {
    Property a, b;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(FloatTo(a, 1.0f, 1.0f))
        .AppendCallback(Record("step"))
        .Append(FloatTo(b, 1.0f, 1.0f))
        .OnComplete(Record("complete"))
        .OnKill(Record("kill"));
    Advance(0.5f);
    sequence.Kill();
    Advance(2.0f);
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    EXPECT_EQ(events, Events{"kill"});
    EXPECT_EQ(tweens.GetActiveCount(), 0u);
}

// Completing jumps over the callback in the middle: "step" is not recorded, but the sequence's own
// completion and kill are, in that order.
TEST_F(SequenceTest, KillingWithCompletingJumpsEveryTweenToItsEnd) {
    Property a, b{5.0f};
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(FloatTo(a, 1.0f, 1.0f))
        .AppendCallback(Record("step"))
        .Append(FloatTo(b, 7.0f, 1.0f))
        .OnComplete(Record("complete"))
        .OnKill(Record("kill"));
    Advance(0.5f);
    sequence.Kill(true);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 7.0f);  // never started, still ends at its end value
    EXPECT_EQ(events, (Events{"complete", "kill"}));
    EXPECT_FALSE(sequence.IsActive());
}

// An endless loop has no last cycle to jump to. At 1.25 s the scale is 1.5 on its way up, and
// completing takes it to 1, the end of the cycle it is in.
TEST_F(SequenceTest, CompletingAnEndlessLoopEndsItsCurrentCycle) {
    Property scale{1.0f};
    Sequence pulse = tweens.CreateSequence();
    pulse.Append(FloatTo(scale, 2.0f, 0.5f)).Append(FloatTo(scale, 1.0f, 0.5f)).SetLoops(-1);
    Advance(1.25f);
    pulse.Kill(true);
    EXPECT_FLOAT_EQ(scale.value, 1.0f);
    EXPECT_FALSE(pulse.IsActive());
}

// Both callbacks stand at time zero and are due in the same update, so the kill has to stop the
// second one within that update. The handle is captured by reference and is used from inside the
// sequence it controls.
TEST_F(SequenceTest, ACallbackCanKillItsOwnSequence) {
    Sequence sequence = tweens.CreateSequence();
    sequence
        .AppendCallback([&] {
            events.push_back("first");
            sequence.Kill();
        })
        .AppendCallback(Record("second"))
        .OnKill(Record("kill"));
    Advance(0.125f);
    Advance(0.125f);
    EXPECT_EQ(events, (Events{"first", "kill"}));
}

// The kill comes from inside the update that reaches 0.25 s. The second tween has not started by
// then, yet x ends at 3 and the later callback is skipped.
TEST_F(SequenceTest, ACallbackCanCompleteItsOwnSequence) {
    Property x;
    Sequence sequence = tweens.CreateSequence();
    sequence.Append(FloatTo(x, 1.0f, 0.25f))
        .AppendCallback([&] { sequence.Kill(true); })
        .Append(FloatTo(x, 3.0f, 1.0f))
        .AppendCallback(Record("unreached"))
        .OnKill(Record("kill"));
    Advance(0.25f);
    EXPECT_FLOAT_EQ(x.value, 3.0f);
    EXPECT_EQ(events, Events{"kill"});
}

// The new sequence is created while the old one is being removed. The old handle has to read as
// dead even if the new sequence takes its place, and the 0.25 s delay keeps the new one alive past
// the current 0.125 s frame.
TEST_F(SequenceTest, ACallbackCanStartANewSequenceInTheFreedStorage) {
    Sequence first = tweens.CreateSequence();
    Sequence second;
    first.AppendCallback(Record("first")).OnKill([&] {
        second = tweens.CreateSequence().Append(Delay(0.25f)).Append(OnFinish(Record("second")));
    });
    Advance(0.125f);
    EXPECT_EQ(events, Events{"first"});
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    Advance(0.25f);
    EXPECT_EQ(events, (Events{"first", "second"}));
}

// The 0.5 s spent paused is not made up later: 0.25 + 0.5 s of play give 0.75.
TEST_F(SequenceTest, PausedSequencesHoldUntilPlayedAgain) {
    Property x;
    Sequence sequence = tweens.CreateSequence().Append(FloatTo(x, 1.0f, 1.0f));
    Advance(0.25f);
    sequence.Pause();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(x.value, 0.25f);
    EXPECT_FALSE(sequence.IsPlaying());
    sequence.Play();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(x.value, 0.75f);
}

// Four frames of 0.125 s move the counter from 3 to 7 in steps of 1. The recorded values begin at
// 4, so the callback runs after the setter.
TEST_F(SequenceTest, ANestedTweenReportsEveryUpdate) {
    Property counter{3.0f};
    tweens.CreateSequence().Append(FloatTo(counter, 7.0f, 0.5f).OnUpdate(RecordValue(counter)));
    Advance(0.5f);
    EXPECT_EQ(events, (Events{std::to_string(4.0f), std::to_string(5.0f), std::to_string(6.0f),
                              std::to_string(7.0f)}));
}

// The second argument of Update is the scaled time step and the third the unscaled one. Eight
// frames add 1 s of unscaled time, enough for the 0.5 s delay, and no scaled time.
TEST_F(SequenceTest, UnscaledSequencesRunAtTimeScaleZeroAndScaledOnesDoNot) {
    tweens.CreateSequence().Append(Delay(0.5f)).Append(OnFinish(Record("screen"))).SetUpdate(true);
    tweens.CreateSequence().Append(Delay(0.5f)).Append(OnFinish(Record("game")));
    for (int frame = 0; frame < 8; ++frame) tweens.Update(UpdatePhase::Normal, 0.0f, 0.125f);
    EXPECT_EQ(events, Events{"screen"});
}

// The target goes at 0.25 s, before its tween is due at 0.5 s, so neither lambda may run on the
// dangling pointer. They capture the raw pointer because a captured shared_ptr would keep the
// target alive. After 1.5 s, the full planned length, the last callback has fired.
TEST_F(SequenceTest, ATweenOfADestroyedTargetLeavesAGapInItsSequence) {
    auto target = std::make_shared<float>(0.0f);
    float* raw = target.get();
    Sequence sequence = tweens.CreateSequence();
    sequence.AppendInterval(0.5f)
        .Append(tweens.To<float>([raw] { return *raw; }, [raw](float v) { *raw = v; }, 1.0f, 1.0f)
                    .SetTarget(target))
        .AppendCallback(Record("end"));
    Advance(0.25f);
    target.reset();
    Advance(1.25f);
    EXPECT_EQ(events, Events{"end"});
    EXPECT_FALSE(sequence.IsActive());
}

// The owner is not animated; it only ties the sequence to its lifetime. The callback due at 0.5 s
// has to stay silent although time runs on to 0.75 s.
TEST_F(SequenceTest, ASequenceOfADestroyedTargetDiesWithIt) {
    auto owner = std::make_shared<int>(0);
    tweens.CreateSequence()
        .Append(Delay(0.5f))
        .Append(OnFinish(Record("finish")))
        .SetTarget(owner)
        .OnKill(Record("kill"));
    Advance(0.25f);
    owner.reset();
    Advance(0.5f);
    EXPECT_EQ(events, Events{"kill"});
}

// Both late additions are refused with one log message each, and the length stays at 1 s. The
// refused Append still returns a sequence that can be chained.
TEST_F(SequenceTest, ASequenceStopsGrowingOnceItPlays) {
    Property x;
    Sequence sequence = tweens.CreateSequence().AppendInterval(1.0f);
    Advance(0.125f);
    sequence.Append(FloatTo(x, 1.0f, 1.0f)).AppendCallback(Record("late"));
    EXPECT_FLOAT_EQ(sequence.GetDuration(), 1.0f);
    EXPECT_EQ(logged.size(), 2u);
    Advance(2.0f);
    EXPECT_TRUE(events.empty());
}

// Each round takes 0.5 s, exactly the four frames it is given, so one sequence ends before the
// next is built. With room for two sequences, storage that was not handed back would run out
// within a few rounds.
TEST_F(SequenceTest, ASteadyStreamOfSequencesReusesTheReservedStorage) {
    Tweening::Settings small;
    small.tweenCapacity = 4;
    small.sequenceCapacity = 2;
    Tweening::Tweens reserved(Logged(logged, std::move(small)));
    Property x;
    int finished = 0;
    for (int i = 0; i < 1000; ++i) {
        reserved.CreateSequence()
            .Append(reserved.To<float>(x.Get(), x.Set(), 1.0f, 0.25f))
            .AppendInterval(0.25f)
            .AppendCallback([&] { ++finished; });
        for (int frame = 0; frame < 4; ++frame) reserved.Update(UpdatePhase::Normal, 0.125f, 0.125f);
    }
    EXPECT_EQ(finished, 1000);
    // The message is evaluated only on failure, so front() is not called on an empty log.
    EXPECT_TRUE(logged.empty()) << logged.front();  // no "storage grows" warning
}

}  // namespace
}  // namespace TweenTests
