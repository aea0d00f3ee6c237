/*
 * Checks the synthesiser that renders recipes of tones, sweeps and noise into audio clips.
 * Sequence lines sounds up one after another, Mix lays sequences over each other, and
 * AudioClip::Create turns the recipe into samples. The tests judge the samples by length, peak and
 * Crossings, which stands in for a pitch measurement; the envelope is tested directly as a
 * function of time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/Synth.hpp"

using namespace Audio;
using namespace Audio::Synth;

namespace {

// Upward zero crossings: one per cycle of a clean tone.
int Crossings(std::span<const float> samples) {
    int count = 0;
    // Adds the comparison's result as 0 or 1. Treating zero as already positive counts a crossing
    // that lands exactly on a sample once.
    for (std::size_t i = 1; i < samples.size(); ++i) count += samples[i - 1] < 0 && samples[i] >= 0;
    return count;
}

TEST(SynthTest, ClipLastsAsLongAsItsRecipe) {
    // The last argument is the pause between sounds: 0.1 + 0.05 + 0.2 = 0.35 s, with no pause
    // after the last one.
    const Recipe jingle = Sequence({Tone(523.3f, 0.1f), Tone(784, 0.2f, Wave::Triangle)}, 0.05f);
    EXPECT_NEAR(jingle.GetLength(), 0.35f, 1e-6f);
    const auto clip = AudioClip::Create(jingle);
    EXPECT_EQ(clip->GetSampleRate(), 22050);
    // A clip holds whole samples, so its length may be off by up to one.
    EXPECT_NEAR(clip->GetLength(), 0.35f, 1.0f / 22050);

    Recipe chord = Mix({Sequence({Tone(440, 0.5f)}), Sequence({Tone(660, 0.2f), Tone(880, 0.4f)})});
    chord.sampleRate = 44100;
    // A mix lasts as long as its longest part: 0.2 + 0.4 = 0.6 s against 0.5 s.
    EXPECT_NEAR(AudioClip::Create(chord)->GetLength(), 0.6f, 1.0f / 44100);
    EXPECT_EQ(AudioClip::Create(Recipe{})->GetLength(), 0) << "an empty recipe is an empty clip";
}

TEST(SynthTest, ToneHasItsPitchAndTheEnvelopeOpensAndClosesIt) {
    const auto clip = AudioClip::Create(Sequence({Tone(440, 0.5f)}));
    const auto samples = clip->GetSamples();
    // 440 cycles a second for half a second; the slack covers the cycles cut at the ends.
    EXPECT_NEAR(Crossings(samples), 220, 2);
    // Starting and ending at silence keeps the clip from clicking.
    EXPECT_NEAR(samples.front(), 0, 1e-6f);
    EXPECT_NEAR(samples.back(), 0, 0.01f);
    const float peak = *std::max_element(samples.begin(), samples.end());
    EXPECT_NEAR(peak, 1, 0.01f) << "the attack reaches full level";
}

TEST(SynthTest, EnvelopeFollowsAttackDecaySustainAndRelease) {
    // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. Level takes the time and the
    // tone's whole length, which includes the release.
    const Envelope envelope{0.1f, 0.1f, 0.5f, 0.2f};
    EXPECT_NEAR(envelope.Level(0.05f, 1), 0.5f, 1e-6f);
    EXPECT_NEAR(envelope.Level(0.1f, 1), 1, 1e-6f);
    EXPECT_NEAR(envelope.Level(0.15f, 1), 0.75f, 1e-6f);
    EXPECT_NEAR(envelope.Level(0.5f, 1), 0.5f, 1e-6f);
    // With length 1 the release starts at 0.8, so 0.9 is halfway down from 0.5 to 0.
    EXPECT_NEAR(envelope.Level(0.9f, 1), 0.25f, 1e-6f);
    EXPECT_EQ(envelope.Level(1, 1), 0);
    // A tone shorter than its attack is released from where it got to.
    EXPECT_NEAR(envelope.Level(0.05f, 0.25f), 0.5f, 1e-6f);
    // Here the release starts at 0.25 - 0.2 = 0.05, when the attack has only reached 0.5; halfway
    // through the release that leaves 0.25.
    EXPECT_NEAR(envelope.Level(0.15f, 0.25f), 0.25f, 1e-6f);
}

TEST(SynthTest, SweepRisesInPitch) {
    const auto clip = AudioClip::Create(Sequence({Sweep(200, 1600, 1)}));
    const auto samples = clip->GetSamples();
    const std::size_t quarter = samples.size() / 4;
    // The quarters are equally long, so their crossings compare as pitches. An even rise in hertz
    // would average 375 and 1425, only 3.8 times as much; a constant ratio per second gives
    // 8^0.75, about 4.8, and passes.
    EXPECT_GT(Crossings(samples.last(quarter)), 4 * Crossings(samples.first(quarter)));
}

TEST(SynthTest, NoiseRepeatsPerSeedAndItsFilterSoftensIt) {
    Recipe hiss = Sequence({Noise(0.2f)});
    const auto a = AudioClip::Create(hiss), b = AudioClip::Create(hiss);
    EXPECT_TRUE(std::ranges::equal(a->GetSamples(), b->GetSamples()));
    // The seed belongs to the recipe, so the same recipe renders identically and a new seed gives
    // other noise.
    hiss.seed = 7;
    EXPECT_FALSE(std::ranges::equal(a->GetSamples(), AudioClip::Create(hiss)->GetSamples()));
    const auto soft = AudioClip::Create(Sequence({Noise(0.2f, 1, 500)}));
    // Taking out high frequencies makes the signal change sign less often, here less than half as
    // often.
    EXPECT_LT(Crossings(soft->GetSamples()) * 2, Crossings(a->GetSamples()));
}

TEST(SynthTest, LoudMixesAreBroughtDownToFullScale) {
    Recipe loud = Mix({Sequence({Tone(220, 0.3f, Wave::Square)}), Sequence({Tone(330, 0.3f, Wave::Saw)})});
    loud.gain = 3;
    const auto clip = AudioClip::Create(loud);
    float peak = 0;
    // Uses absolute values, since the loudest sample may be a negative one.
    for (float s : clip->GetSamples()) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 1, 1e-6f);
}

}  // namespace
