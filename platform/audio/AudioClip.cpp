/*
 * Fills a clip with samples, rendered from its recipe or handed in by the caller.
 */
#include "platform/audio/AudioClip.hpp"

#include <algorithm>

namespace Audio {

std::shared_ptr<AudioClip> AudioClip::Create(const Synth::Recipe& recipe) {
    auto clip = std::make_shared<AudioClip>();
    clip->recipe = recipe;
    clip->Synthesise();
    return clip;
}

void AudioClip::Synthesise() {
    SetSamples(Synth::Render(recipe), recipe.sampleRate);
}

void AudioClip::SetSamples(std::vector<float> values, int rate) {
    samples = std::move(values);
    // At least 1, because GetLength divides by it; Render applies the same floor.
    sampleRate = std::max(rate, 1);
}

}  // namespace Audio
