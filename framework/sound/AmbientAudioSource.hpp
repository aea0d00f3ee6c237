#pragma once
// Background sound: plays while sound is on, from its first frame, and follows the switch.
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"

namespace Pellum::Sound {

class AmbientAudioSource : public Engine::Component {
public:
    void OnSoundEnabled();
    void OnSoundDisabled();

    Audio::AudioSource* GetSource() const { return source.Get(); }

protected:
    void OnCreate() override;
    // The sound manager exists by the first frame; a scene without one keeps the background silent.
    void Start() override;

private:
    // The engine audio source on the same object, taken at creation.
    Engine::Ref<Audio::AudioSource> source;
};

}  // namespace Pellum::Sound
