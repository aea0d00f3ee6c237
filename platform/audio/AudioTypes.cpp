/*
 * Binds the audio types to the names used in asset documents, so that clips, their recipes and
 * sources can be loaded from them. The strings are the documents' keys: changing one breaks the
 * documents that use it, even if the C++ member keeps its name.
 */
#include "platform/audio/AudioTypes.hpp"

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Audio {

void RegisterTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Registered from the inside out: Wave and Envelope before Tone, Tone before Recipe, Recipe
    // before AudioClip, so a field's own type is already bound when the field is.
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();

    using namespace Synth;
    registry.Enum<Wave>({{"Sine", Wave::Sine},
                         {"Square", Wave::Square},
                         {"Triangle", Wave::Triangle},
                         {"Saw", Wave::Saw},
                         {"Noise", Wave::Noise}});
    registry.Struct<Envelope>("Envelope")
        .Field("attack", &Envelope::attack)
        .Field("decay", &Envelope::decay)
        .Field("sustain", &Envelope::sustain)
        .Field("release", &Envelope::release);
    registry.Struct<Tone>("Tone")
        .Field("frequency", &Tone::frequency)
        .Field("seconds", &Tone::seconds)
        .Field("wave", &Tone::wave)
        .Field("envelope", &Tone::envelope)
        .Field("volume", &Tone::volume)
        .Field("endFrequency", &Tone::endFrequency)
        .Field("start", &Tone::start);
    registry.Struct<Recipe>("Recipe")
        .Field("tones", &Recipe::tones)
        .Field("sampleRate", &Recipe::sampleRate)
        .Field("gain", &Recipe::gain)
        .Field("seed", &Recipe::seed);
    // The samples have no binding, since OnLoaded derives them from the recipe.
    registry.Asset<AudioClip>("AudioClip").Field("recipe", &AudioClip::recipe);
    // The playback state and cursors are left out: a loaded source begins stopped, and playOnAwake
    // starts it on enabling.
    registry.Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute);
}

}  // namespace Audio
