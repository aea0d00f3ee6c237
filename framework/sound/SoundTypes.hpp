#pragma once

namespace Pellum::Sound {

// Registers the sound sources with the asset loader: SimpleAudioSource, DelayAudioSource (delay),
// IPoolableAudioSource and AmbientAudioSource. Each takes the AudioSource on its own object. Runs
// once; later calls do nothing.
void RegisterSoundTypes();

}  // namespace Pellum::Sound
