/*
 * Switches a source between stopped, playing and paused, and enters it in the mixer's voices when
 * it starts. Only the states and cursors are set here; the mixer moves them on and drops voices
 * that have ended.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/Mixer.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Runtime.hpp"

namespace Audio {

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Engine::ErrorLog::Warning("Cannot play a disabled audio source", this);
        return;
    }
    if (!clip) return;
    state = State::Playing;
    position = 0;
    renderPosition = 0;
    draining = false;
    // A restart finds the source already listed; a second entry would advance and mix it twice.
    if (!listed) Engine::Runtime::Current().GetService<Mixer>().Add(*this);
}

void AudioSource::Pause() {
    // A paused source stays in the voices and keeps both cursors, so UnPause resumes in place.
    if (state == State::Playing) state = State::Paused;
}

void AudioSource::UnPause() {
    if (state == State::Paused) state = State::Playing;
}

void AudioSource::Stop() {
    state = State::Stopped;
    position = 0;
    renderPosition = 0;
    draining = false;
    if (!listed) return;
    if (auto* mixer = Engine::Runtime::Current().FindService<Mixer>()) mixer->Remove(*this);
}

void AudioSource::SetTime(float seconds) {
    position = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(GetClipLength()));
    // Both cursors move together, so the samples mixed next match the reported time.
    renderPosition = position;
}

}  // namespace Audio
