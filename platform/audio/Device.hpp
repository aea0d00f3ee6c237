#pragma once
// The sound output, implemented on each host's audio API. The mixer feeds it on the main thread, at
// the end of every frame, with mono float samples until the output holds the mixer's lead of samples
// not yet heard; the output's own clock says how many those are.
#include <span>

namespace Audio {

class Device {
public:
    virtual ~Device() = default;
    // Opens mono output at `sampleRate`, with room for the mixer's lead and one block more; false when
    // there is no usable output.
    virtual bool Open(int sampleRate) = 0;
    // Samples submitted and not yet heard, by the output's clock; 0 once it has run dry.
    virtual int GetFramesQueued() = 0;
    // Queues `samples` (at most the mixer's block) after those already queued.
    virtual void Submit(std::span<const float> samples) = 0;
};

}  // namespace Audio
