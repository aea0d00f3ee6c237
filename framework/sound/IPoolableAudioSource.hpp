#pragma once
// A pooled one-shot sound: taken from its pool, played once, and given back when its clip has ended
// (or at once, by the sound manager, while sound is off).
#include "framework/pool/PoolableElement.hpp"
#include "framework/sound/SoundSource.hpp"

namespace Pellum::Sound {

class IPoolableAudioSource : public SoundSource<Pool::PoolableElement> {
public:
    // Plays the clip, then returns this element to its pool after the clip's length.
    virtual void Play();
};

}  // namespace Pellum::Sound
