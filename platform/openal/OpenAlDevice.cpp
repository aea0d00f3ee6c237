/*
 * Streams mono blocks of samples to OpenAL's default output, with the mixer given ownership of the
 * opened device. Buffers circulate: Submit takes one from the idle list, fills it and queues it on
 * the source, and Reclaim brings played ones back. Only GetFramesQueued calls Reclaim, so a caller
 * has to keep asking for the queue length or the idle list runs dry and its blocks are dropped.
 */
#include "platform/openal/OpenAlDevice.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/ErrorLog.hpp"

namespace OpenAl {

bool AttachTo(Audio::Mixer& mixer) {
    std::unique_ptr<OpenAlDevice> device = OpenAlDevice::Create(Audio::Mixer::SampleRate);
    if (!device) {
        Engine::ErrorLog::Warning("no audio device: the game runs silent");
        return false;
    }
    return mixer.SetDevice(std::move(device));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::Create(int sampleRate) {
    std::unique_ptr<OpenAlDevice> output(new OpenAlDevice());
    if (!output->Open(sampleRate)) return nullptr;
    return output;
}

// Order matters: OpenAL refuses to delete buffers still queued on a source, and source and buffers
// need their context current.
OpenAlDevice::~OpenAlDevice() {
    if (context) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        alDeleteBuffers(BufferCount, buffers.data());
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
}

bool OpenAlDevice::Open(int sampleRate) {
    if (context) return sampleRate == rate;
    device = alcOpenDevice(nullptr);
    if (!device) return false;
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, 0};
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        context = nullptr;
        alcCloseDevice(device);
        device = nullptr;
        return false;
    }
    alGenSources(1, &source);
    alGenBuffers(BufferCount, buffers.data());
    // The context stays set on this failure; the destructor releases it when Create drops the
    // object.
    if (alGetError() != AL_NO_ERROR) return false;
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);  // no 3-D placement: the mix is already final
    idle.assign(buffers.begin(), buffers.end());
    rate = sampleRate;
    return true;
}

void OpenAlDevice::Reclaim() {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    // queuedBlocks falls with each buffer unqueued, so it matches what the source still holds.
    for (; processed > 0; --processed, --queuedBlocks) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        idle.push_back(buffer);
    }
}

int OpenAlDevice::GetFramesQueued() {
    Reclaim();
    ALint offset = 0;  // samples already played of the buffer at the head of the queue
    alGetSourcei(source, AL_SAMPLE_OFFSET, &offset);
    // With 3 blocks queued and 100 samples of the first played, 3 * 256 - 100 = 668 frames remain.
    return std::max(queuedBlocks * BlockFrames - offset, 0);
}

void OpenAlDevice::Submit(std::span<const float> samples) {
    if (samples.size() != pcm.size() || idle.empty()) return;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Clamping first keeps loud mixes from wrapping around in 16 bits: 1.5 becomes 32767, -1.5
        // becomes -32767.
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    }
    const ALuint buffer = idle.back();
    idle.pop_back();
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(sizeof(pcm)), rate);
    alSourceQueueBuffers(source, 1, &buffer);
    ++queuedBlocks;
    // Starting, or after running dry (a long frame), the source has stopped and must be restarted.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) alSourcePlay(source);
}

}  // namespace OpenAl
