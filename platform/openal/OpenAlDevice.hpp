#pragma once
// The desktop's sound output on OpenAL Soft: one streaming source whose queue of block-sized buffers
// the mixer keeps topped up to its lead.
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
    // OpenAL Soft takes a buffer for little more than its copy: small blocks keep a sound's wait for
    // the next one short (under 6 ms, a fraction of OpenAL Soft's own mixing period).
    static constexpr int BlockFrames = 256;
    static constexpr int BufferCount = Audio::Mixer::BuffersFor(BlockFrames);

    // The default output opened at `sampleRate`; null when there is none.
    static std::unique_ptr<OpenAlDevice> Create(int sampleRate);
    ~OpenAlDevice() override;

    // Already open: true for the rate it was opened at.
    bool Open(int sampleRate) override;
    int GetBlockFrames() const override { return BlockFrames; }
    int GetFramesQueued() override;
    void Submit(std::span<const float> samples) override;

private:
    OpenAlDevice() = default;
    void Reclaim();

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    ALuint source = 0;
    std::array<ALuint, BufferCount> buffers{};
    std::vector<ALuint> idle;  // buffers free to fill
    std::array<std::int16_t, BlockFrames> pcm{};
    int rate = 0;
    int queuedBlocks = 0;
};

}  // namespace OpenAl
