/*
 * Plays a pooled clip and uses a sequence as the timer for its return.
 */
#include "framework/sound/IPoolableAudioSource.hpp"

#include "framework/core/Events.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "platform/engine/GameObject.hpp"

namespace Pellum::Sound {

void IPoolableAudioSource::Play() {
    Audio::AudioSource* source = GetAudioSource();
    if (source) source->Play();
    // Without an audio source the length is 0, so the element still goes back.
    const float length = source ? source->GetClipLength() : 0.0f;
    Sequence({Delay(length), OnFinish([this] { Pool::PoolsManager::ReturnElement(*this); })});
}

}  // namespace Pellum::Sound
