#pragma once
// Sound sources over the engine's audio source on the same object. They are played through the sound
// manager, which keeps them silent while sound is off; each hears SoundEnabled and SoundDisabled.
// One voice each: playing a source whose clip still sounds starts the clip again from its beginning.
#include <string_view>

#include "framework/core/Base.hpp"
#include "framework/sound/SoundSource.hpp"

namespace Pellum::Sound {

class IAudioSource : public SoundSource<Core::Base> {
public:
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
};

// Plays, pauses and stops its clip as asked.
class SimpleAudioSource : public IAudioSource {
public:
    void Play() override;
    void Pause() override;
    void Stop() override;
};

// Limits how often its sound can start: it plays at once, then refuses for `delay` seconds. A refused
// call is dropped, not postponed.
class DelayAudioSource : public IAudioSource {
public:
    // Id of the cooldown sequence.
    static constexpr std::string_view DelayStringId = "d";

    float delay = 0;  // seconds

    void Play() override;
    void Pause() override {}
    void Stop() override;
};

}  // namespace Pellum::Sound
