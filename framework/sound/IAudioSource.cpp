/*
 * Passes play, pause and stop on to the engine audio source, doing nothing when there is none.
 */
#include "framework/sound/IAudioSource.hpp"

#include "framework/core/Events.hpp"
#include "platform/engine/GameObject.hpp"

namespace Pellum::Sound {

void SimpleAudioSource::Play() {
    if (Audio::AudioSource* source = GetAudioSource()) source->Play();
}

void SimpleAudioSource::Pause() {
    if (Audio::AudioSource* source = GetAudioSource()) source->Pause();
}

void SimpleAudioSource::Stop() {
    if (Audio::AudioSource* source = GetAudioSource()) source->Stop();
}

void DelayAudioSource::Play() {
    // The running sequence is the cooldown: with a delay of 2, a call at 0 s plays and one at 1.5
    // s is dropped.
    if (ContainsSequence(DelayStringId)) return;
    Sequence({Delay(delay)}).SetId(DelayStringId);
    if (Audio::AudioSource* source = GetAudioSource()) source->Play();
}

void DelayAudioSource::Stop() {
    // The cooldown runs on, so stopping early does not allow an earlier replay.
    if (Audio::AudioSource* source = GetAudioSource()) source->Stop();
}

}  // namespace Pellum::Sound
