#pragma once
// The sound output on OpenAL Soft: one streaming source whose queue of small buffers the mixer keeps
// topped up, about 70 ms ahead of what is heard, once a frame.
#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/Device.hpp"

namespace Audio {
class Mixer;
}

namespace OpenAl {

// Plays `mixer` through the default output. False when there is none (said once in the error log:
// the game runs silent) or the mixer did not take it.
bool AttachTo(Audio::Mixer& mixer);

class OpenAlDevice final : public Audio::Device {
public:
    static constexpr int QueueFrames = 3072;  // samples kept queued ahead of playback
    static constexpr int BufferCount = 16;

    // The default output opened at `sampleRate`; null when there is none.
    static std::unique_ptr<OpenAlDevice> Create(int sampleRate);
    ~OpenAlDevice() override;

    // Already open: true for the rate it was opened at.
    bool Open(int sampleRate) override;
    int GetFramesWanted() override;
    void Submit(std::span<const float> samples) override;

private:
    OpenAlDevice() = default;
    void Reclaim();

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    std::array<ALuint, BufferCount> buffers{};
    std::array<int, BufferCount> bufferFrames{};  // samples held by each buffer while it is queued
    std::vector<ALuint> idle;                     // buffers free to fill
    std::vector<std::int16_t> pcm;
    int rate = 0;
    int queuedFrames = 0;
};

}  // namespace OpenAl
