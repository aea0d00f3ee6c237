#pragma once
// Plays a clip. One voice: playing again restarts the clip from its start. A source plays only while
// it is enabled and its object active; switching it off stops it.
#include "platform/audio/AudioClip.hpp"
#include "platform/engine/Component.hpp"

namespace Audio {

class Mixer;

class AudioSource : public Engine::Component {
public:
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;  // playback speed; the clip's length of time passes `pitch` times faster
    bool loop = false;
    bool playOnAwake = false;  // plays whenever the component is enabled
    bool mute = false;         // silent, but time runs as if heard

    // From the start of the clip. Ignored without a clip; refused with a warning while disabled.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // Playing and not paused.
    bool IsPlaying() const { return state == State::Playing; }
    bool IsPaused() const { return state == State::Paused; }
    // Seconds into the clip.
    float GetTime() const { return static_cast<float>(position); }
    void SetTime(float seconds);
    // Seconds; 0 without a clip.
    float GetClipLength() const { return clip ? clip->GetLength() : 0.0f; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Mixer;
    enum class State { Stopped, Playing, Paused };

    State state = State::Stopped;
    double position = 0;        // where the listener is, on the frame clock
    double renderPosition = 0;  // where the samples handed to the device are
    bool draining = false;      // ended on the frame clock, the device still takes its last samples
    bool listed = false;        // in the mixer's voices
};

}  // namespace Audio
