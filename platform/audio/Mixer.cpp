/*
 * Runs the sounding sources on two cursors. At the input phase Advance moves `position` by the
 * frame time and drops finished voices; at the end of the frame Feed mixes whole blocks along
 * `renderPosition` until the device holds its lead. The voice list and each source's `listed` flag
 * must change together, as AudioSource relies on the flag to add or remove itself.
 */
#include "platform/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/audio/AudioSource.hpp"
#include "platform/engine/ErrorLog.hpp"

namespace Audio {

namespace {

constexpr double FixedOne = 4294967296.0;  // 32.32 fixed point: the whole part indexes the clip

// Adds the clip from sample position `at` (moved on) stepping `step` samples per output sample, until
// `out` is full or the clip ends; returns the samples written. The last sample fades to silence.
std::size_t Resample(std::span<const float> samples, double& at, double step, float gain,
                     std::span<float> out) {
    const double end = static_cast<double>(samples.size());
    // Positions before the last sample have a next sample to blend with: that run needs no tests.
    const double inner = end - 1 - at;
    // Rounded up to count every start before the last sample: 4 samples from 0 in steps of 1 give
    // 3, in steps of 2 give 2 (positions 0 and 2). A zero step must not reach the division.
    std::size_t run = inner > 0 && step > 0 ? static_cast<std::size_t>(std::ceil(inner / step)) : 0;
    run = std::min(run, out.size());
    std::uint64_t position = static_cast<std::uint64_t>(at * FixedOne);
    const std::uint64_t increment = static_cast<std::uint64_t>(step * FixedOne);
    std::size_t written = 0;
    for (; written < run; ++written, position += increment) {
        // A run above zero means at least two samples, so the subtraction cannot wrap.
        const std::size_t index = std::min(static_cast<std::size_t>(position >> 32), samples.size() - 2);
        // The low 32 bits are the fraction: position 2.25 blends a quarter of the way from sample
        // 2 to sample 3.
        const float blend = static_cast<float>(position & 0xffffffffu) * static_cast<float>(1.0 / FixedOne);
        out[written] += gain * (samples[index] + (samples[index + 1] - samples[index]) * blend);
    }
    at = static_cast<double>(position) / FixedOne;
    // Then the stretch between the last sample and the end.
    for (; written < out.size() && at < end; ++written, at += step) {
        const std::size_t index = std::min(static_cast<std::size_t>(at), samples.size() - 1);
        // With 4 samples, position 3.25 gives the last one at 0.75, so the clip does not end in a
        // click.
        out[written] += gain * samples[index] * static_cast<float>(1 - (at - static_cast<double>(index)));
    }
    return written;
}

}  // namespace

Mixer::Mixer(Engine::Runtime& runtime) : runtime(runtime) {
    hooks.Add(runtime.GetHooks(Engine::Phase::Input), this, &Mixer::AdvanceByFrame);
    hooks.Add(runtime.GetHooks(Engine::Phase::EndOfFrame), this, &Mixer::Feed);
}

void Mixer::AdvanceByFrame() {
    Advance(runtime.GetTime().unscaledDeltaTime);
}

Mixer::~Mixer() {
    // A source may outlive the mixer; with the flag cleared, its Stop no longer looks for one.
    for (AudioSource* source : voices) source->listed = false;
}

bool Mixer::SetDevice(std::unique_ptr<Device> output) {
    // The old output is closed before the new one opens. Passing null just goes silent, without
    // the warning.
    device.reset();
    if (output && output->Open(SampleRate) && output->GetBlockFrames() > 0) {
        device = std::move(output);
        block.assign(static_cast<std::size_t>(device->GetBlockFrames()), 0.0f);
        return true;
    }
    if (output) Engine::ErrorLog::Warning("No sound output could be opened; the game runs silent");
    return false;
}

void Mixer::Add(AudioSource& source) {
    voices.push_back(&source);
    source.listed = true;
}

void Mixer::Remove(AudioSource& source) {
    std::erase(voices, &source);
    source.listed = false;
}

void Mixer::Advance(float seconds) {
    for (std::size_t i = 0; i < voices.size();) {
        AudioSource& source = *voices[i];
        if (source.state == AudioSource::State::Playing) {
            // A negative pitch counts as 0, so time stands still instead of running backwards.
            source.position += static_cast<double>(seconds) * std::max(source.pitch, 0.0f);
            const double length = source.GetClipLength();
            if (source.position >= length) {
                if (source.loop && length > 0) {
                    // Keeps the overshoot: a 2 s clip at 2.1 s goes on at 0.1 s, even after a
                    // frame several loops long.
                    source.position = std::fmod(source.position, length);
                } else {
                    source.state = AudioSource::State::Stopped;
                    source.position = 0;
                    // The sample cursor may not have reached the clip's end yet, so the voice
                    // stays until MixVoice has. Without a device nothing would clear the flag and
                    // the voice would never leave.
                    source.draining = device != nullptr;
                }
            }
        }
        if (source.state == AudioSource::State::Stopped && !source.draining) {
            source.listed = false;
            // The last voice takes the freed place and `i` stays, so that voice is visited too.
            // Order does not matter, as mixing is a sum.
            voices[i] = voices.back();
            voices.pop_back();
            continue;
        }
        ++i;
    }
}

void Mixer::MixVoice(AudioSource& source, std::span<float> out) const {
    const bool playing = source.state == AudioSource::State::Playing;
    if (!source.clip || !(playing || source.draining)) return;
    const std::span<const float> samples = source.clip->GetSamples();
    const double rate = source.clip->GetSampleRate();
    const double end = static_cast<double>(samples.size());
    // A clip at 22050 Hz and pitch 1 steps 0.5 samples per output sample; pitch 2 steps 1.
    const double step = std::max(source.pitch, 0.0f) * rate / SampleRate;  // clip samples per output sample
    const float gain = source.mute ? 0.0f : source.volume * masterVolume;
    double at = source.renderPosition * rate;
    std::size_t written = 0;
    while (written < out.size()) {
        if (at >= end) {
            if (!(playing && source.loop) || end <= 0) {
                // Advance drops the voice at the next frame. A source still playing on the frame
                // clock merely adds silence until its time is up.
                source.draining = false;
                break;
            }
            at = std::fmod(at, end);
        }
        // A loop's end inside the block goes straight on with its start in the rest of the block,
        // leaving no gap.
        written += Resample(samples, at, step, gain, out.subspan(written));
    }
    source.renderPosition = at / rate;
}

void Mixer::Mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (AudioSource* source : voices) MixVoice(*source, out);
    // Voices add up, so two at 0.8 would reach 1.6 and are cut to 1.
    for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

void Mixer::Feed() {
    if (!device) return;
    int queued = device->GetFramesQueued();
    // Must come before mixing, so that the new blocks start from the frame clock.
    if (queued <= 0) CatchUp();
    // The lead is 13230 samples: an empty device with blocks of 1024 gets 13 of them, 13312
    // samples.
    for (; queued < LeadFrames; queued += static_cast<int>(block.size())) {
        Mix(block);
        device->Submit(block);
    }
}

void Mixer::CatchUp() {
    for (AudioSource* source : voices) {
        source->renderPosition = source->position;
        source->draining = false;
    }
}

}  // namespace Audio
