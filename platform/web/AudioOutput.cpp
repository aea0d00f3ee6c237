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

// The page has one output, kept in Module.audioOutput: the context, the ring of buffers, the next one
// to fill and the time the last queued block ends. Before the context runs its clock stands still, so
// what was queued waits and nothing more is mixed.
EM_JS(int, OpenPageAudio, (int rate, int blockFrames, int bufferCount), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context || Module.audioOutput) return 0;
    var context;
    try {
        context = new Context({sampleRate : rate});
    } catch (error) {
        // A browser that cannot run at the mixer's rate plays the buffers resampled.
        try {
            context = new Context();
        } catch (again) {
            return 0;
        }
    }
    var buffers = [];
    for (var i = 0; i < bufferCount; ++i) buffers.push(context.createBuffer(1, blockFrames, rate));
    var start = function() {
        if (context.state != "running") context.resume().catch(function(){});
    };
    var starters = [ "touchend", "pointerup", "mousedown", "keydown" ];
    starters.forEach(function(name) { document.addEventListener(name, start, true); });
    var close = function() {
        starters.forEach(function(name) { document.removeEventListener(name, start, true); });
        context.close();
    };
    Module.audioOutput = {context : context, buffers : buffers, next : 0, end : 0, close : close};
    return 1;
});

EM_JS(void, ClosePageAudio, (), {
    Module.audioOutput.close();
    Module.audioOutput = null;
});

EM_JS(double, GetPageAudioQueued, (), {
    var output = Module.audioOutput;
    return Math.max(0, output.end - output.context.currentTime);
});

// After running dry the block starts at once; otherwise where the last one ends, sample for sample.
EM_JS(void, QueuePageAudio, (const float* samples, int count), {
    var output = Module.audioOutput;
    var context = output.context;
    var buffer = output.buffers[output.next];
    output.next = (output.next + 1) % output.buffers.length;
    var first = samples >> 2;
    buffer.getChannelData(0).set(HEAPF32.subarray(first, first + count));
    var node = context.createBufferSource();
    node.buffer = buffer;
    node.connect(context.destination);
    var at = Math.max(output.end, context.currentTime);
    node.start(at);
    output.end = at + buffer.duration;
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
