// The feedback pieces on the frame's hot path: a frame in which the player drags (rate-limited taps
// and a click sound every frame) with the frame counter drawn, against the same frame of an empty
// scene; and the counter's overlay label against building the label text afresh each frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/TweenManager.hpp"
#include "framework/devpanel/FPSDisplay.hpp"
#include "framework/sound/IAudioSource.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/engine/MemoryPreferences.hpp"
#include "platform/engine/Overlay.hpp"
#include "platform/engine/Runtime.hpp"

namespace {

constexpr float FrameSeconds = 1.0f / 60;

// The baseline for BM_FeedbackFrame: the same step and the same tween manager, but no objects, so
// the difference between the two is the price of the feedback pieces.
void BM_EmptyFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    Pellum::Core::TweenManager::Initialize();
    // 120 frames of 1/60 s are two simulated seconds. The meter is created after them, so
    // allocations made while starting up are not charged to the measured frames.
    for (int i = 0; i < 120; ++i) runtime.Tick(FrameSeconds);
    Bench::AllocationMeter meter;
    for (auto _ : state) runtime.Tick(FrameSeconds);
    meter.Report(state);
}
BENCHMARK(BM_EmptyFrame);

void BM_FeedbackFrame(benchmark::State& state) {
    Engine::MemoryPreferences store;
    // The store is installed before the runtime exists and removed after the inner block has
    // destroyed it, so the managers have it for their whole life, and no pointer to this local
    // store stays behind for the next benchmark.
    Engine::Preferences::SetCurrent(&store);
    {
        Engine::Runtime runtime;
        Pellum::Core::TweenManager::Initialize();
        const auto clip = Audio::AudioClip::Create(Audio::Synth::Sequence({Audio::Synth::Tone{880, 0.05f}}));
        auto& sound = Engine::GameObject::Create("SoundManager").AddComponent<Vossary::SoundManager>();
        Engine::GameObject& click = Engine::GameObject::Create("click");
        click.AddComponent<Audio::AudioSource>().clip = clip.get();
        sound.click = &click.AddComponent<Pellum::Sound::SimpleAudioSource>();
        Engine::GameObject::Create("VibrationManager").AddComponent<Vossary::VibrationManager>();
        Engine::GameObject::Create("fps").AddComponent<Pellum::Utils::FPSDisplay>();
        // Both requests are raised before the tick, so each frame carries one of each. Warm-up and
        // measurement share this lambda and therefore do identical work.
        const auto frame = [&] {
            Pellum::Events::RequestContiniousRigidVibration.Call();
            Pellum::Events::RequestClickSound.Call();
            runtime.Tick(FrameSeconds);
        };
        for (int i = 0; i < 120; ++i) frame();
        Bench::AllocationMeter meter;
        for (auto _ : state) frame();
        meter.Report(state);
    }
    Engine::Preferences::SetCurrent(nullptr);
}
BENCHMARK(BM_FeedbackFrame);

void BM_OverlayLabel(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::Overlay& overlay = runtime.GetService<Engine::Overlay>();
    // One buffer serves all iterations, so formatting the text needs no new storage here.
    std::array<char, 48> text{};
    float deltaTime = FrameSeconds;
    Bench::AllocationMeter meter;
    for (auto _ : state) {
        runtime.Tick(FrameSeconds);
        Pellum::Utils::FPSDisplay::FormatText(deltaTime, text);
        overlay.Add(text.data(), {0, 0}, {1080, 38}, {76, {1, 0, 0, 1}});
        benchmark::DoNotOptimize(overlay.GetLabels().data());
        // One microsecond more each pass keeps the input changing. It takes about 100 passes to
        // move the time by 0.1 ms, so a text with one decimal often repeats.
        deltaTime += 1e-6f;
    }
    meter.Report(state);
}
BENCHMARK(BM_OverlayLabel);

// The same label as a fresh string in a fresh list every frame.
void BM_OverlayLabelRebuilt(benchmark::State& state) {
    // The runtime is ticked here too, though it draws no label, so that both label benchmarks
    // carry the same frame cost.
    Engine::Runtime runtime;
    float deltaTime = FrameSeconds;
    Bench::AllocationMeter meter;
    for (auto _ : state) {
        runtime.Tick(FrameSeconds);
        std::vector<Engine::OverlayLabel> labels;
        char text[48];
        std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", deltaTime * 1000.0f, 1.0f / deltaTime);
        // At the start the text is "16.7 ms (60 fps)", 16 characters, one more than libstdc++
        // keeps inside a string, so there the string allocates as well as the list.
        labels.push_back({std::string(text), {0, 0}, {1080, 38}, {76, {1, 0, 0, 1}}});
        benchmark::DoNotOptimize(labels.data());
        deltaTime += 1e-6f;
    }
    meter.Report(state);
}
BENCHMARK(BM_OverlayLabelRebuilt);

}  // namespace
