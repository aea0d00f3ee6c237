#pragma once
// The sound output on OpenAL (OpenAL Soft on the desktop, emscripten's on Web Audio in the browser):
// one streaming source whose queue of block-sized buffers the mixer keeps topped up to its lead.
#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/Device.hpp"
#include "platform/audio/Mixer.hpp"

namespace OpenAl {

// Plays `mixer` through the default output. False when there is none (said once in the error log:
// the game runs silent) or the mixer did not take it.
bool AttachTo(Audio::Mixer& mixer);

class OpenAlDevice final : public Audio::Device {
public:
    // The mixer's lead in whole blocks, one block being played and one more being filled.
    static constexpr int BufferCount =
        (Audio::Mixer::LeadFrames + Audio::Mixer::BlockFrames - 1) / Audio::Mixer::BlockFrames + 2;

    // The default output opened at `sampleRate`; null when there is none.
    static std::unique_ptr<OpenAlDevice> Create(int sampleRate);
    ~OpenAlDevice() override;

    // Already open: true for the rate it was opened at.
    bool Open(int sampleRate) override;
    int GetFramesQueued() override;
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
