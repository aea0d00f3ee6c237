#include "platform/web/AudioOutput.hpp"

#include <emscripten.h>

#include <cmath>
#include <memory>

namespace Web {
namespace {

// A block of about 93 ms: a submission every fifth or sixth frame at 60 fps, where each costs the
// page a buffer source node and a copy.
constexpr int BlockFrames = 4096;
// A buffer is filled again only once its last playing has ended.
constexpr int BufferCount = Audio::Mixer::BuffersFor(BlockFrames);

// The page plays the blocks (Web Audio is the main thread's); game.js keeps its clock here
// (Module.page.audio). Before the page's context runs its clock stands still, so what was queued
// waits and nothing more is mixed.
EM_JS(int, OpenPageAudio, (int rate, int blockFrames, int bufferCount),
      { return Module.page.audio.open(rate, blockFrames, bufferCount) ? 1 : 0; });

EM_JS(void, ClosePageAudio, (), { Module.page.audio.close(); });

EM_JS(double, GetPageAudioQueued, (), { return Module.page.audio.queued(); });

// After running dry the block starts at once; otherwise where the last one ends, sample for sample.
EM_JS(void, QueuePageAudio, (const float* samples, int count), {
    var first = samples >> 2;
    Module.page.audio.queue(HEAPF32.subarray(first, first + count));
});

class AudioOutput final : public Audio::Device {
public:
    ~AudioOutput() override {
        if (rate) ClosePageAudio();
    }

    bool Open(int sampleRate) override {
        if (!OpenPageAudio(sampleRate, BlockFrames, BufferCount)) return false;
        rate = sampleRate;
        return true;
    }
    int GetBlockFrames() const override { return BlockFrames; }
    int GetFramesQueued() override { return static_cast<int>(std::lround(GetPageAudioQueued() * rate)); }
    void Submit(std::span<const float> samples) override {
        if (samples.size() == BlockFrames) QueuePageAudio(samples.data(), BlockFrames);
    }

private:
    int rate = 0;
};

}  // namespace

bool AttachAudio(Audio::Mixer& mixer) {
    return mixer.SetDevice(std::make_unique<AudioOutput>());
}

}  // namespace Web
