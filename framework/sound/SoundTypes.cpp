/*
 * Makes the sound components known to the global type registry under their class names, together
 * with the one field that is set from data.
 */
#include "framework/sound/SoundTypes.hpp"

#include "framework/sound/AmbientAudioSource.hpp"
#include "framework/sound/IAudioSource.hpp"
#include "framework/sound/IPoolableAudioSource.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Pellum::Sound {

void RegisterSoundTypes() {
    static bool registered = false;
    if (registered) return;
    // Nothing resets this flag, so repeated calls never register a name twice.
    registered = true;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    registry.Component<SimpleAudioSource>("SimpleAudioSource");
    registry.Component<DelayAudioSource>("DelayAudioSource").Field("delay", &DelayAudioSource::delay);
    registry.Component<IPoolableAudioSource>("IPoolableAudioSource");
    registry.Component<AmbientAudioSource>("AmbientAudioSource");
}

}  // namespace Pellum::Sound
