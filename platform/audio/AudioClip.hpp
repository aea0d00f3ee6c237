#pragma once
// A mono clip of float samples. Loaded from an asset document, a clip is synthesised from its recipe
// when it loads; code makes one with Create.
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/Synth.hpp"
#include "platform/engine/Asset.hpp"

namespace Audio {

class AudioClip : public Engine::Asset {
public:
    static std::shared_ptr<AudioClip> Create(const Synth::Recipe& recipe);

    Synth::Recipe recipe;

    void OnLoaded() override { Synthesise(); }
    // Renders `recipe` into the clip.
    void Synthesise();
    void SetSamples(std::vector<float> values, int rate);

    int GetSampleRate() const { return sampleRate; }
    std::span<const float> GetSamples() const { return samples; }
    // Seconds.
    float GetLength() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }

private:
    std::vector<float> samples;
    int sampleRate = 22050;
};

}  // namespace Audio
