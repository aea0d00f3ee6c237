#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/engine/GameObject.hpp"
#include "tests/support/RuntimeFixture.hpp"

using Audio::Mixer;

namespace {

// An output whose clock the test moves on from its first samples: it keeps what it plays and counts
// the times it ran dry and the submissions that were not one whole block.
class ClockedDevice : public Audio::Device {
public:
    explicit ClockedDevice(int blockFrames) : blockFrames(blockFrames) {}
    bool Open(int) override { return true; }
    int GetBlockFrames() const override { return blockFrames; }
    int GetFramesQueued() override { return static_cast<int>(queue.size() - head); }
    void Submit(std::span<const float> samples) override {
        if (samples.size() != static_cast<std::size_t>(blockFrames)) ++partBlocks;
        queue.insert(queue.end(), samples.begin(), samples.end());
    }
    // Plays `seconds` of the queue, and silence for what it lacks.
    void Play(double seconds) {
        if (queue.empty()) return;
        const auto frames = static_cast<std::size_t>(std::lround(seconds * Mixer::SampleRate));
        const std::size_t taken = std::min(frames, queue.size() - head);
        heard.insert(heard.end(), queue.begin() + static_cast<std::ptrdiff_t>(head),
                     queue.begin() + static_cast<std::ptrdiff_t>(head + taken));
        head += taken;
        if (taken < frames) {
            ++gaps;
            heard.insert(heard.end(), frames - taken, 0.0f);
        }
    }

    int blockFrames;
    std::vector<float> queue;
    std::size_t head = 0;
    std::vector<float> heard;
    int gaps = 0;
    int partBlocks = 0;
    int leastQueued = std::numeric_limits<int>::max();  // after a frame's end, once it has started
    int mostQueued = 0;
};

// A small block, as on the desktop, a large one, as in the browser, and one the lead is no multiple of.
constexpr int BlockSizes[] = {256, 4096, 1000};

// Samples louder than a hush.
std::size_t Sounding(std::span<const float> samples) {
    return static_cast<std::size_t>(
        std::count_if(samples.begin(), samples.end(), [](float s) { return std::abs(s) > 1e-3f; }));
}

class MixerTest : public Testing::RuntimeFixture {
protected:
    // A new output, its clock at the start.
    void Open(int blockFrames) {
        auto owned = std::make_unique<ClockedDevice>(blockFrames);
        device = owned.get();
        EXPECT_TRUE(runtime.GetService<Mixer>().SetDevice(std::move(owned)));
    }

    Audio::AudioSource& Source(const Audio::AudioClip& clip) {
        auto& source = Engine::GameObject::Create("Sound").AddComponent<Audio::AudioSource>();
        source.clip = &clip;
        return source;
    }

    // The device plays while the frame runs; the frame's end tops its queue up.
    void Frames(int count, float seconds) {
        for (int i = 0; i < count; ++i) {
            device->Play(seconds);
            Frame(seconds);
            device->leastQueued = std::min(device->leastQueued, device->GetFramesQueued());
            device->mostQueued = std::max(device->mostQueued, device->GetFramesQueued());
        }
    }

    ClockedDevice* device = nullptr;
};

TEST_F(MixerTest, FramesUpToTheLeadLeaveNoGap) {
    struct Case {
        const char* name;
        float steady;  // seconds per frame around the long ones
        float longFrame;
        int longFrames;
    };
    const Case cases[] = {
        {"one 250 ms frame at 60 fps", 1.0f / 60, 0.25f, 1},
        {"one 250 ms frame at 20 fps", 1.0f / 20, 0.25f, 1},
        {"250 ms frames back to back", 1.0f / 60, 0.25f, 8},
    };
    const auto hum = Audio::AudioClip::Create(Audio::Synth::Sequence({Audio::Synth::Tone{220, 1}}));
    for (const int block : BlockSizes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << ", blocks of " << block);
            Open(block);
            Audio::AudioSource& source = Source(*hum);
            source.loop = true;
            source.Play();
            Frames(60, c.steady);
            Frames(c.longFrames, c.longFrame);
            Frames(60, c.steady);
            EXPECT_EQ(device->gaps, 0);
            EXPECT_EQ(device->partBlocks, 0);
            EXPECT_GE(device->leastQueued, Mixer::LeadFrames) << "the lead after every frame";
            EXPECT_LT(device->mostQueued, Mixer::LeadFrames + block) << "nothing piles up";
            source.Stop();
        }
    }
}

TEST_F(MixerTest, AfterRunningDryItCatchesUpWithoutStaleSound) {
    const auto blip = Audio::AudioClip::Create(Audio::Synth::Sequence({Audio::Synth::Tone{440, 0.2f}}));
    for (const int block : BlockSizes) {
        SCOPED_TRACE(testing::Message() << "blocks of " << block);
        Open(block);
        Frames(30, 1.0f / 60);
        Source(*blip).Play();
        Frames(1, 1.0f / 60);
        Frames(1, 1.0f);  // the blip ends on the frame clock while the device runs dry
        EXPECT_EQ(device->gaps, 1);
        EXPECT_EQ(device->GetFramesQueued(), (Mixer::LeadFrames + block - 1) / block * block)
            << "the lead once in whole blocks, not the second missed";
        const std::size_t resumed = device->heard.size();
        Frames(60, 1.0f / 60);
        EXPECT_EQ(device->gaps, 1);
        EXPECT_EQ(Sounding(std::span(device->heard).subspan(resumed)), 0u)
            << "the blip's rest is not played late";
        EXPECT_EQ(runtime.GetService<Mixer>().GetVoiceCount(), 0);
    }
}

TEST_F(MixerTest, ASoundStartedBeforeALongFrameIsHeardOnceAndWhole) {
    const auto blip = Audio::AudioClip::Create(Audio::Synth::Sequence({Audio::Synth::Tone{440, 0.2f}}));
    Open(4096);
    Frames(30, 1.0f / 60);
    Audio::AudioSource& source = Source(*blip);
    source.Play();
    Frames(1, 0.25f);
    Frames(60, 1.0f / 60);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device->gaps, 0);
    // One blip: its sounding samples lie in one stretch about as long as the clip.
    const std::span<const float> heard(device->heard);
    const auto loud = [](float s) { return std::abs(s) > 1e-3f; };
    const auto first = std::find_if(heard.begin(), heard.end(), loud);
    const auto last = std::find_if(heard.rbegin(), heard.rend(), loud).base();
    ASSERT_LT(first, last);
    EXPECT_NEAR(static_cast<double>(last - first) / Mixer::SampleRate, 0.2, 0.01);
}

TEST_F(MixerTest, BlocksJoinWithoutASeam) {
    // A looping saw at a pitch that puts the clip's samples between the output's, over a clip ending
    // mid-block: mixed a block at a time it is the same sound as mixed in one go.
    const auto saw = Audio::AudioClip::Create(
        Audio::Synth::Sequence({Audio::Synth::Tone(331, 0.05f, Audio::Synth::Wave::Saw)}));
    const auto blip = Audio::AudioClip::Create(Audio::Synth::Sequence({Audio::Synth::Tone{440, 0.07f}}));
    Audio::AudioSource& loop = Source(*saw);
    loop.loop = true;
    loop.pitch = 1.37f;
    Audio::AudioSource& once = Source(*blip);
    Mixer& mixer = runtime.GetService<Mixer>();
    constexpr std::size_t Length = 3 * 4096 + 123;
    std::vector<float> whole(Length);
    loop.Play();
    once.Play();
    mixer.Mix(whole);
    for (const int block : BlockSizes) {
        SCOPED_TRACE(testing::Message() << "blocks of " << block);
        loop.Play();
        once.Play();
        std::vector<float> pieces(Length);
        for (std::size_t at = 0; at < Length; at += static_cast<std::size_t>(block)) {
            mixer.Mix(std::span(pieces).subspan(at, std::min<std::size_t>(block, Length - at)));
        }
        float worst = 0;
        for (std::size_t i = 0; i < Length; ++i) worst = std::max(worst, std::abs(pieces[i] - whole[i]));
        EXPECT_LT(worst, 1e-5f);
    }
}

}  // namespace
