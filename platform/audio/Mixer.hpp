#pragma once
// The audio mixer of a runtime: it keeps the sources that sound, moves their playback on with the real
// (unscaled) frame time at the start of every frame, and at the end of the frame mixes their samples
// for the device. Without a device everything behaves the same and nothing is heard.
//
// Playback positions follow the frame clock, so a source's IsPlaying() turns false once its clip's
// length of real time has passed, device or not. The samples that the device takes run on their own
// cursor, at least `Lead` seconds ahead of what is heard by the device's clock: a frame up to that
// long leaves no gap. Whenever less than the lead is queued, the mixer adds whole blocks of the
// device's size until it is reached again, so the device holds between the lead and the lead and one
// block. When the device has run dry all the same (a frame longer still), what was missed is dropped:
// the cursors jump to the frame clock, the ends of finished clips are not played late, and the lead
// is filled once, not the whole time missed.
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/Device.hpp"
#include "platform/engine/Runtime.hpp"

namespace Audio {

class AudioSource;

class Mixer : public Engine::Service {
public:
    static constexpr int SampleRate = 44100;
    static constexpr double Lead = 0.3;  // seconds of samples kept queued ahead of what is heard, at least
    static constexpr int LeadFrames = static_cast<int>(Lead * SampleRate);
    // The buffers an output of `blockFrames`-sample blocks needs at most: the lead in whole blocks,
    // the one more block a feed may add, and the one being played.
    static constexpr int BuffersFor(int blockFrames) {
        return (LeadFrames + blockFrames - 1) / blockFrames + 2;
    }

    explicit Mixer(Engine::Runtime& runtime);
    ~Mixer() override;

    float masterVolume = 1;

    // Opens the device and feeds it from now on; a device that does not open is dropped (silence).
    bool SetDevice(std::unique_ptr<Device> output);
    bool HasDevice() const { return device != nullptr; }

    // Moves playback on by `seconds`; each frame's start runs it with the unscaled frame time.
    void Advance(float seconds);
    // The next samples of every sounding source, mixed, into `out`; moves their sample cursors on.
    void Mix(std::span<float> out);
    // Sources playing, paused or finishing what the device has not yet taken.
    int GetVoiceCount() const { return static_cast<int>(voices.size()); }

private:
    friend class AudioSource;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    void Feed();
    void AdvanceByFrame();
    void CatchUp();
    void MixVoice(AudioSource& source, std::span<float> out) const;

    Engine::Runtime& runtime;
    Engine::Subscriptions hooks;
    std::vector<AudioSource*> voices;  // sources remove themselves when disabled or stopped
    std::unique_ptr<Device> device;
    std::vector<float> block;  // one of the device's blocks
};

}  // namespace Audio
