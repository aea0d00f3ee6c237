#pragma once
// The sound output, implemented on each host's audio API. The mixer feeds it on the main thread, at
// the end of every frame, one block of mono float samples at a time, until the output holds at least
// the mixer's lead of samples not yet heard; the output's own clock says how many those are. Handing
// samples over costs a host's audio API more per call than per sample, so each output chooses its
// block: larger blocks mean fewer calls, and a sound waits up to one block longer to be heard.
#include <span>

namespace Audio {

class Device {
public:
    virtual ~Device() = default;
    // Opens mono output at `sampleRate`, with room for the mixer's lead and two blocks more; false
    // when there is no usable output.
    virtual bool Open(int sampleRate) = 0;
    // Samples in every block it takes; the same for as long as it is open.
    virtual int GetBlockFrames() const = 0;
    // Samples submitted and not yet heard, by the output's clock; 0 once it has run dry.
    virtual int GetFramesQueued() = 0;
    // Queues one block of `samples` after those already queued.
    virtual void Submit(std::span<const float> samples) = 0;
};

}  // namespace Audio
