#include "framework/sound/AmbientAudioSource.hpp"

#include "framework/core/Events.hpp"
#include "framework/sound/ISoundManager.hpp"
#include "platform/engine/GameObject.hpp"

namespace Pellum::Sound {

void AmbientAudioSource::OnCreate() {
    source = GetGameObject().GetComponent<Audio::AudioSource>();
    Events::SoundDisabled += Handler(this, &AmbientAudioSource::OnSoundDisabled);
    Events::SoundEnabled += Handler(this, &AmbientAudioSource::OnSoundEnabled);
}

void AmbientAudioSource::Start() {
    const ISoundManager* manager = ISoundManager::GetInstance();
    if (manager && manager->IsEnabled()) {
        OnSoundEnabled();
    } else {
        OnSoundDisabled();
    }
}

void AmbientAudioSource::OnSoundEnabled() {
    if (Audio::AudioSource* audio = GetSource()) audio->Play();
}

void AmbientAudioSource::OnSoundDisabled() {
    if (Audio::AudioSource* audio = GetSource()) audio->Stop();
}

void AmbientAudioSource::OnDestroy() {
    Events::SoundDisabled -= Handler(this, &AmbientAudioSource::OnSoundDisabled);
    Events::SoundEnabled -= Handler(this, &AmbientAudioSource::OnSoundEnabled);
}

}  // namespace Pellum::Sound
