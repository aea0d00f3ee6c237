/*
 * Renders recipes of tones into float samples and offers helpers that build such recipes. Render
 * sizes one buffer for the latest tone end, RenderTone adds each tone into it under its envelope,
 * and the gain and a peak limit are applied last. The noise is seeded from the recipe, so a recipe
 * gives the same samples each time it is rendered.
 */
#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Audio::Synth {

namespace {

constexpr float Tau = 2 * std::numbers::pi_v<float>;

// A small fixed generator: the engine's random source is the game's and must not be disturbed.
class NoiseSource {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is replaced.
    explicit NoiseSource(std::uint32_t seed) : state(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Scales the 32-bit state to the range -1 to 1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state;
};

// One cycle of the wave at `phase` (in cycles, 0..1).
float Shape(Wave wave, float phase) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(Tau * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Triangle:
            // Rises from -1 at phase 0 to 1 at 0.5, then falls back; 0.25 and 0.75 give 0.
            return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
        case Wave::Saw:
            return 2 * phase - 1;
        case Wave::Noise:
            // Noise has no cycle; RenderTone draws it from the generator instead.
            return 0;
    }
    return 0;
}

void RenderTone(const Tone& tone, int sampleRate, NoiseSource& noise, std::vector<float>& out) {
    const float rate = static_cast<float>(sampleRate);
    const std::size_t first = static_cast<std::size_t>(std::lround(std::max(tone.start, 0.0f) * rate));
    const std::size_t count = static_cast<std::size_t>(std::lround(std::max(tone.seconds, 0.0f) * rate));
    // A glide multiplies by a ratio, so both frequencies must be above zero; otherwise the pitch
    // stays constant.
    const bool glides = tone.endFrequency > 0 && tone.frequency > 0;
    // The low-pass of noise: a one-pole filter with its cut-off at `frequency`.
    const float smoothing = tone.frequency > 0 ? 1 - std::exp(-Tau * tone.frequency / rate) : 1.0f;
    float phase = 0;
    float filtered = 0;
    // Start and length are rounded separately here but as a sum in Render, so a tone can reach one
    // sample past the buffer; the second test stops it.
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        float value;
        if (tone.wave == Wave::Noise) {
            // Each sample moves part of the way to the new random value. A frequency of 0 or less
            // makes `smoothing` 1, which leaves the noise unfiltered.
            filtered += (noise.Next() - filtered) * smoothing;
            value = filtered;
        } else {
            value = Shape(tone.wave, phase);
            // Equal times give equal ratios: from 200 to 800 Hz in 1 s, the pitch at 0.5 s is 400.
            const float frequency =
                glides ? tone.frequency * std::pow(tone.endFrequency / tone.frequency, t / tone.seconds)
                       : tone.frequency;
            // The phase is accumulated, not computed from `t`, so the wave stays continuous while
            // the frequency changes.
            phase += frequency / rate;
            phase -= std::floor(phase);
        }
        out[first + i] += value * tone.volume * tone.envelope.Level(t, tone.seconds);
    }
}

}  // namespace

float Envelope::Level(float t, float seconds) const {
    // The release lies inside the tone's length: a 1 s tone with a release of 0.2 starts to fade
    // at 0.8 and is at half its held level at 0.9.
    const float gate = std::max(seconds - release, 0.0f);
    const auto held = [this](float at) {
        // Zero attack or decay is never divided by, since the test before the division then fails.
        if (at < attack) return at / attack;
        if (at < attack + decay) return 1 - (1 - sustain) * (at - attack) / decay;
        return sustain;
    };
    if (t < gate) return held(t);
    if (t >= seconds || release <= 0) return 0;
    return held(gate) * (1 - (t - gate) / release);
}

float Recipe::GetLength() const {
    float length = 0;
    // Negative starts and lengths count as 0, as in RenderTone, so the buffer fits what is
    // rendered.
    for (const Tone& tone : tones)
        length = std::max(length, std::max(tone.start, 0.0f) + std::max(tone.seconds, 0.0f));
    return length;
}

Tone Sweep(float from, float to, float seconds, Wave wave) {
    Tone tone{from, seconds, wave};
    tone.endFrequency = to;
    return tone;
}

Tone Noise(float seconds, float volume, float lowPass) {
    Tone tone{lowPass, seconds, Wave::Noise};
    tone.volume = volume;
    return tone;
}

Recipe Sequence(std::vector<Tone> tones, float gap) {
    float at = 0;
    for (Tone& tone : tones) {
        // Replaces any start the tone had. Tones of 0.1 s with a gap of 0.05 start at 0, 0.15 and
        // 0.3; a negative gap overlaps them. The gap after the last tone adds no length.
        tone.start = at;
        at += tone.seconds + gap;
    }
    Recipe recipe;
    recipe.tones = std::move(tones);
    return recipe;
}

Recipe Mix(const std::vector<Recipe>& parts) {
    Recipe recipe;
    if (!parts.empty()) {
        // The first part sets the rate, gain and seed for the whole; later parts give only their
        // tones.
        recipe.sampleRate = parts.front().sampleRate;
        recipe.gain = parts.front().gain;
        recipe.seed = parts.front().seed;
    }
    for (const Recipe& part : parts)
        recipe.tones.insert(recipe.tones.end(), part.tones.begin(), part.tones.end());
    return recipe;
}

std::vector<float> Render(const Recipe& recipe) {
    const int rate = std::max(recipe.sampleRate, 1);
    std::vector<float> out(
        static_cast<std::size_t>(std::lround(recipe.GetLength() * static_cast<float>(rate))), 0.0f);
    // One generator serves all the tones in turn, so reordering noise tones changes their sound.
    NoiseSource noise(recipe.seed);
    for (const Tone& tone : recipe.tones) RenderTone(tone, rate, noise, out);
    float peak = 0;
    for (float& sample : out) {
        sample *= recipe.gain;
        peak = std::max(peak, std::abs(sample));
    }
    // Only a mix that would exceed 1 is scaled: a peak of 2 halves every sample and keeps the
    // tones' balance. Quieter ones keep their level.
    if (peak > 1) {
        for (float& sample : out) sample /= peak;
    }
    return out;
}

}  // namespace Audio::Synth
