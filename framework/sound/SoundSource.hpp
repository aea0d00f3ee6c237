#pragma once
// What every sound source shares, pooled or not: the engine audio source on its object, taken at
// creation, and the sound switch's announcements heard while it lives.
#include "framework/core/Events.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"

namespace Pellum::Sound {

template <class BaseComponent>
class SoundSource : public BaseComponent {
public:
    virtual void OnSoundEnabled() {}
    // Empty for the stock sources, so a sound playing when the switch goes off plays to its end.
    virtual void OnSoundDisabled() {}

    Audio::AudioSource* GetAudioSource() const { return audioSource.Get(); }

protected:
    void OnCreate() override {
        audioSource = this->GetGameObject().template GetComponent<Audio::AudioSource>();
        this->subscriptions.Add(Events::SoundEnabled, this, &SoundSource::OnSoundEnabled);
        this->subscriptions.Add(Events::SoundDisabled, this, &SoundSource::OnSoundDisabled);
    }

    Engine::Ref<Audio::AudioSource> audioSource;
};

}  // namespace Pellum::Sound
