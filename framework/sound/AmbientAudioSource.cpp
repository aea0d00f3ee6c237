/*
 * Starts and stops the engine audio source on the same object as the sound switch changes. The two
 * event handlers do the work, and Start calls one of them directly, because the events announce
 * later changes and not the state a scene begins with.
 */
#include "framework/sound/AmbientAudioSource.hpp"

#include "framework/core/Events.hpp"
#include "framework/sound/ISoundManager.hpp"
#include "platform/engine/GameObject.hpp"

namespace Pellum::Sound {

void AmbientAudioSource::OnCreate() {
    source = GetGameObject().GetComponent<Audio::AudioSource>();
    subscriptions.Add(Events::SoundDisabled, this, &AmbientAudioSource::OnSoundDisabled);
    subscriptions.Add(Events::SoundEnabled, this, &AmbientAudioSource::OnSoundEnabled);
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

}  // namespace Pellum::Sound
