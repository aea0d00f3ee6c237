#pragma once
// Sounds made in code from short recipes, so that the game ships its own: tones and glides of a few
// wave shapes and filtered noise, each shaped by an envelope and placed in time.
//
//     Recipe jingle = Sequence({Tone{523.3f, 0.12f}, Tone{784.0f, 0.2f}}, 0.02f);   // two rising notes
//     Recipe pop = Mix({Sequence({Sweep(300, 900, 0.08f)}), Sequence({Noise(0.05f, 0.3f, 2000)})});
#include <cstdint>
#include <vector>

namespace Audio::Synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Attack, decay and release in seconds, sustain as a level 0..1. The release ends with the tone.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.8f;
    float release = 0.05f;

    // Level `t` seconds into a tone of `seconds`.
    float Level(float t, float seconds) const;
};

struct Tone {
    Tone() = default;
    Tone(float frequency, float seconds, Wave wave = Wave::Sine)
        : frequency(frequency), seconds(seconds), wave(wave) {}

    // Hz. For noise, the cut-off of a gentle low-pass filter (0: unfiltered).
    float frequency = 440;
    float seconds = 0.2f;
    Wave wave = Wave::Sine;
    Envelope envelope;
    float volume = 1;
    float endFrequency = 0;  // when set, the pitch glides (evenly in musical steps) to it
    float start = 0;         // seconds from the start of the clip
};

struct Recipe {
    std::vector<Tone> tones;
    int sampleRate = 22050;
    float gain = 1;          // a mix louder than full scale is brought down to it
    std::uint32_t seed = 1;  // noise; the same recipe always gives the same samples

    // Seconds until the last tone ends.
    float GetLength() const;
};

Tone Sweep(float from, float to, float seconds, Wave wave = Wave::Sine);
Tone Noise(float seconds, float volume = 1, float lowPass = 0);
// The tones one after another, each `gap` seconds after the end of the one before.
Recipe Sequence(std::vector<Tone> tones, float gap = 0);
// The recipes played together from the start (the first one's sample rate, gain and seed).
Recipe Mix(const std::vector<Recipe>& parts);

// Mono samples at the recipe's sample rate, in -1..1.
std::vector<float> Render(const Recipe& recipe);

}  // namespace Audio::Synth
