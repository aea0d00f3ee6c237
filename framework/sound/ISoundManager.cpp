/*
 * Keeps the sound switch in the preferences and lets play and stop requests through by it. No copy
 * is held, so ToogleSound stores the new value first and then reads it back to choose the event.
 */
#include "framework/sound/ISoundManager.hpp"

#include "framework/core/Events.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/sound/IAudioSource.hpp"
#include "framework/sound/IPoolableAudioSource.hpp"
#include "framework/utils/PrefsX.hpp"

namespace Pellum::Sound {

bool ISoundManager::IsEnabled() const {
    return Utils::PrefsX::GetBool(SoundKey, defaultEnabled);
}

void ISoundManager::ToogleSound() {
    Utils::PrefsX::SetBool(SoundKey, !IsEnabled());
    if (IsEnabled()) {
        Events::SoundEnabled.Call();
    } else {
        Events::SoundDisabled.Call();
    }
}

void ISoundManager::PlaySound(IAudioSource* source) {
    if (source && IsEnabled()) source->Play();
}

void ISoundManager::PlaySound(IPoolableAudioSource* source) {
    if (!source) return;
    if (IsEnabled()) {
        source->Play();
    } else {
        // Play is what schedules the return to the pool, so an element that is not played must be
        // returned here or it would stay active.
        Pool::PoolsManager::ReturnElement(*source);
    }
}

void ISoundManager::StopSound(IAudioSource* source) {
    if (source && IsEnabled()) source->Stop();
}

}  // namespace Pellum::Sound
