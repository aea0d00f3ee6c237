#pragma once
// The sound output, implemented by the desktop front end. The mixer feeds it once a frame, on the main
// thread, with as many mono float samples as it asks for.
#include <span>

namespace Audio {

class Device {
public:
    virtual ~Device() = default;
    // Opens mono output at `sampleRate`; false when there is no usable output.
    virtual bool Open(int sampleRate) = 0;
    // Samples the device can take now without falling behind or piling up.
    virtual int GetFramesWanted() = 0;
    virtual void Submit(std::span<const float> samples) = 0;
};

}  // namespace Audio
