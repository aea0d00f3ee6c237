#pragma once
// A pooled one-shot sound: taken from its pool, played once, and given back when its clip has ended
// (or at once, by the sound manager, while sound is off).
#include "framework/pool/PoolableElement.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Object.hpp"

namespace Pellum::Sound {

class IPoolableAudioSource : public Pool::PoolableElement {
public:
    virtual void OnSoundEnabled() {}
    virtual void OnSoundDisabled() {}
    // Plays the clip, then returns this element to its pool after the clip's length.
    virtual void Play();

    Audio::AudioSource* GetAudioSource() const { return audioSource.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

    // The engine audio source on the same object, taken at creation.
    Engine::Ref<Audio::AudioSource> audioSource;
};

}  // namespace Pellum::Sound
