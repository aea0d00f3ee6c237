#pragma once
// The sound switch, and the one gate every game sound passes: a source is played only while sound is
// on. The switch lives in the preferences store and is read there on every query.
#include <string_view>

#include "framework/utils/BaseSingleton.hpp"

namespace Pellum::Sound {

class IAudioSource;
class IPoolableAudioSource;

class ISoundManager : public Utils::BaseSingleton<ISoundManager> {
public:
    // Preference key of the switch: 1 on, 0 off.
    static constexpr std::string_view SoundKey = "sound";

    // The switch while nothing is stored yet.
    bool defaultEnabled = true;

    bool IsEnabled() const;
    // Stores the opposite and announces the new state (SoundEnabled or SoundDisabled).
    void ToogleSound();

    void PlaySound(IAudioSource* source);
    // With sound off the one-shot goes straight back to its pool.
    void PlaySound(IPoolableAudioSource* source);
    // Only with sound on: a sound that was playing when the switch went off plays to its end.
    void StopSound(IAudioSource* source);

protected:
    // The game's manager derives from this one and maps its events to sources.
    ISoundManager() = default;
};

}  // namespace Pellum::Sound
