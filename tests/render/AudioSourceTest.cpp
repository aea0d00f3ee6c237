/*
 * Checks playback from the source through the mixer to an output device. A source starts a voice
 * in the mixer, which moves on with real time and is removed when the clip ends, is stopped or its
 * source is switched off. The tests follow this through the source's own time and through the
 * samples a recording device receives, and some call Mix directly to compare single values. The
 * device must be set before playing for anything to be recorded, but playback keeps time without
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Engine;
using namespace Audio;

namespace {

// Keeps what it takes, a sixtieth of a second at a time; its clock plays as much between two frames.
class RecordingDevice : public Device {
public:
    // Holds the caller's vector by reference, so the test can still read the samples after the
    // device itself has been moved into the mixer.
    explicit RecordingDevice(std::vector<float>& recorded, bool opens = true)
        : recorded(recorded), opens(opens) {}
    bool Open(int rate) override {
        sampleRate = rate;
        return opens;
    }
    int GetBlockFrames() const override { return Mixer::SampleRate / 60; }
    // Asking is what moves the clock: each call plays one more sixtieth of a second. The cap at
    // submitted keeps the queue from going below zero when the mixer has sent too little.
    int GetFramesQueued() override {
        played = std::min(played + sampleRate / 60, submitted);
        return submitted - played;
    }
    void Submit(std::span<const float> samples) override {
        recorded.insert(recorded.end(), samples.begin(), samples.end());
        submitted += static_cast<int>(samples.size());
    }

private:
    std::vector<float>& recorded;
    bool opens;
    int sampleRate = 0;
    int submitted = 0;
    int played = 0;
};

// Gives the loudest sample regardless of sign, and 0 for an empty span, so silence compares equal
// to exactly 0.
float Peak(std::span<const float> samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

class AudioSourceTest : public Testing::RuntimeFixture {
protected:
    AudioSourceTest() : clip(AudioClip::Create(Synth::Sequence({Synth::Tone(440, 0.5f)}))) {
        source = &GameObject::Create("Click").AddComponent<AudioSource>();
        source->clip = clip.get();
    }

    // Keeps the half-second tone alive for the whole test, as the source has only a plain pointer
    // to it.
    std::shared_ptr<AudioClip> clip;
    AudioSource* source;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOfRealTime) {
    EXPECT_NEAR(source->GetClipLength(), 0.5f, 1e-4f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    runtime.GetTime().timeScale = 0;  // sound runs on real time
    Advance(0.45f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.45f, 1e-3f);
    // 0.55 s in total, past the clip's 0.5 s: the time goes back to 0 and the mixer lets go of the
    // voice.
    Advance(0.1f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetTime(), 0);
    EXPECT_EQ(runtime.GetService<Mixer>().GetVoiceCount(), 0);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsTheClip) {
    source->Play();
    Advance(0.3f);
    source->Play();
    EXPECT_EQ(source->GetTime(), 0);
    EXPECT_EQ(runtime.GetService<Mixer>().GetVoiceCount(), 1) << "one voice";
    Advance(0.45f);
    EXPECT_TRUE(source->IsPlaying()) << "0.75 s after the first start, 0.45 s into the second";
    Advance(0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndStopRewinds) {
    source->Play();
    Advance(0.2f);
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // Longer than the whole clip, so a pause that let time run would have ended it.
    Advance(1);
    EXPECT_NEAR(source->GetTime(), 0.2f, 1e-3f);
    source->UnPause();
    Advance(0.2f);
    EXPECT_NEAR(source->GetTime(), 0.4f, 1e-3f);
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->GetTime(), 0);
    source->UnPause();
    EXPECT_FALSE(source->IsPlaying()) << "only a paused source resumes";
}

TEST_F(AudioSourceTest, LoopingAndPitchChangeHowTimePasses) {
    source->loop = true;
    source->Play();
    // Two whole passes of 0.5 s and 0.2 s into the third; the time is the place in the current
    // pass, not the sum.
    Advance(1.2f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->GetTime(), 0.2f, 1e-3f);

    source->loop = false;
    // At pitch 2 the clip passes twice as fast: 0.2 s of real time reaches 0.4, and another 0.1 s
    // goes beyond its end at 0.5.
    source->pitch = 2;
    source->Play();
    Advance(0.2f);
    EXPECT_NEAR(source->GetTime(), 0.4f, 1e-3f);
    Advance(0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, SourcesThatAreOffDoNotPlay) {
    // Three ways of being unable to play follow: an inactive object, a disabled component and a
    // missing clip.
    source->GetGameObject().SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(ErrorLog::Contains("disabled audio source"));

    source->GetGameObject().SetActive(true);
    source->Play();
    source->SetEnabled(false);
    EXPECT_FALSE(source->IsPlaying()) << "switching a source off stops it";

    source->SetEnabled(true);
    source->clip = nullptr;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWithTheObject) {
    GameObject& ambient = GameObject::Create("Music");
    // Inactive while the source is set up, so clip and playOnAwake are in place by the time
    // activation starts it.
    ambient.SetActive(false);
    auto& music = ambient.AddComponent<AudioSource>();
    music.clip = clip.get();
    music.playOnAwake = true;
    music.loop = true;
    ambient.SetActive(true);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(AudioSourceTest, DeviceHearsWhatPlaysAndTheEndOfTheClip) {
    std::vector<float> recorded;
    Mixer& mixer = runtime.GetService<Mixer>();
    ASSERT_TRUE(mixer.SetDevice(std::make_unique<RecordingDevice>(recorded)));
    source->volume = 0.5f;
    Advance(0.1f);
    EXPECT_EQ(Peak(recorded), 0) << "silence before anything plays";
    // The first frame finds an empty queue and fills the whole lead. The five frames after it each
    // replace the one block played since, which makes LeadFrames + 5 blocks for 0.1 s.
    EXPECT_EQ(recorded.size(), Mixer::LeadFrames + 5u * (Mixer::SampleRate / 60))
        << "the lead at first, then what was played";

    // Drops the silence recorded so far, so that index 0 is the first sample sent after Play and
    // positions can be counted from there.
    recorded.clear();
    source->Play();
    Advance(0.6f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_NEAR(Peak(recorded), 0.5f, 0.01f);
    // The whole clip reached the device: half a second of tone, then silence.
    const std::size_t toneEnd = Mixer::SampleRate / 2;
    // The window lies shortly before the end of the tone and would be quiet if the clip were cut
    // short. From 10 samples after the end there must be nothing but zeros.
    EXPECT_GT(Peak(std::span(recorded).subspan(toneEnd - 2000, 1000)), 0.3f);
    EXPECT_EQ(Peak(std::span(recorded).subspan(toneEnd + 10)), 0);
    EXPECT_EQ(mixer.GetVoiceCount(), 0);

    recorded.clear();
    source->Play();
    Frame();
    source->mute = true;
    // Marks where the recording stood when the source was muted, as the samples before it still
    // hold the tone.
    const std::size_t heard = recorded.size();
    Advance(0.1f);
    EXPECT_EQ(Peak(std::span(recorded).subspan(heard)), 0);
    EXPECT_TRUE(source->IsPlaying()) << "muted, it still plays";
}

TEST_F(AudioSourceTest, MixResamplesTheClipAndEndsWithIt) {
    AudioClip tiny;
    // At half the mixer's rate each clip sample covers two output samples, with the ones between
    // interpolated: 0, 0.5, 1, 0, -1, then -0.5 on the way to silence. Volume 0.5 halves them into
    // the expected values.
    tiny.SetSamples({0, 1, -1}, Mixer::SampleRate / 2);
    source->clip = &tiny;
    source->volume = 0.5f;
    source->Play();
    // Filled with 9, so a sample the mixer failed to write, or only added to, would stand out.
    std::vector<float> out(8, 9.0f);
    runtime.GetService<Mixer>().Mix(out);
    const std::vector<float> expected = {0, 0.25f, 0.5f, 0, -0.5f, -0.25f, 0, 0};
    for (std::size_t i = 0; i < out.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;

    source->loop = true;
    source->Play();
    runtime.GetService<Mixer>().Mix(out);
    // Three clip samples make six output samples, so index 6 is the first sample again and index 7
    // lies halfway to the second: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(out[6], 0, 1e-6f);
    EXPECT_NEAR(out[7], 0.25f, 1e-6f) << "a looping clip starts over";
}

TEST_F(AudioSourceTest, WithoutAnOutputTheMixerStaysSilent) {
    std::vector<float> recorded;
    Mixer& mixer = runtime.GetService<Mixer>();
    // A device that fails to open is not kept: the call returns false and the mixer goes on
    // without one.
    EXPECT_FALSE(mixer.SetDevice(std::make_unique<RecordingDevice>(recorded, false)));
    EXPECT_FALSE(mixer.HasDevice());
    EXPECT_TRUE(ErrorLog::Contains("silent"));
    source->Play();
    Advance(0.6f);
    EXPECT_TRUE(recorded.empty());
    // The clip still ran out after its 0.5 s, so code waiting for a sound to end does not hang on
    // a machine without output.
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
