// The per-frame work of the render and audio models: particle simulation, animator poses and the
// audio mix, each next to the bare loop it cannot beat, with their heap traffic.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

// Calls Simulate directly instead of ticking the runtime, so the rest of a frame stays out of the
// figure.
void BM_ParticleSimulate(benchmark::State& state) {
    Engine::Runtime runtime;
    const int count = static_cast<int>(state.range(0));
    auto& system = Engine::GameObject::Create("Puff").AddComponent<Render::ParticleSystem>();
    // The cap is raised to `count` before Emit asks for that many.
    system.main.maxParticles = count;
    // At 1/60 s a step, a lifetime of 1e6 s lasts 60 million steps.
    system.main.startLifetime = {1e6f, 1e6f};  // nobody dies while measured
    system.main.gravityModifier = 1;
    system.overLifetime = {0.5f, {1, 1, 1, 0}};
    // With no births and no deaths the population stays at `count`, which the items processed
    // below rely on.
    system.emission.rateOverTime = 0;
    system.Emit(count);
    Bench::AllocationMeter meter;
    for (auto _ : state) {
        system.Simulate(FrameTime);
        benchmark::DoNotOptimize(system.GetParticles().data());
    }
    meter.Report(state);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_ParticleSimulate)->Arg(1000);

// The least a particle step can do: integrate velocity and position.
void BM_ParticleBareLoop(benchmark::State& state) {
    std::vector<Render::Particle> particles(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        for (Render::Particle& p : particles) {
            // Velocity is advanced first and the position then uses the new value. From rest, the
            // first step already moves a particle by Gravity / 3600.
            p.velocity += Render::ParticleSystem::Gravity * FrameTime;
            p.position += p.velocity * FrameTime;
        }
        benchmark::DoNotOptimize(particles.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ParticleBareLoop)->Arg(1000);

// Evaluates many animators that share one controller but have their own objects, so the cost of
// each animal shows in the items per second.
void BM_AnimatorEvaluate(benchmark::State& state) {
    Engine::Runtime runtime;
    Render::AnimatorController controller;
    controller.parameters = {{"walk", Render::ParameterKind::Bool},
                             {"merge", Render::ParameterKind::Trigger}};
    Render::AnimatorTransition toWalk;
    toWalk.to = "Walk";
    toWalk.conditions = {{"walk"}};
    // The motions name their targets by path below the animator's object; "Body" and "Body/Head"
    // must match the hierarchy built in the loop below.
    controller.states = {
        {"Idle",
         {{Render::MotionKind::Bob, "Body", 0.1f, 1}, {Render::MotionKind::Squash, "Body/Head", 0.1f, 1}},
         1,
         true,
         1,
         {toWalk}},
        {"Walk", {{Render::MotionKind::Waddle, "Body", 8, 2}}, 1, true, 1, {}}};
    std::vector<Render::Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        Engine::GameObject& animal = Engine::GameObject::Create("Animal");
        // The inner Create runs first: it hangs Body under the animal, and its address then
        // becomes the parent of Head.
        Engine::GameObject::Create("Head", &Engine::GameObject::Create("Body", &animal));
        auto& animator = animal.AddComponent<Render::Animator>();
        animator.controller = &controller;
        animators.push_back(&animator);
    }
    // One pass before the meter starts keeps the first evaluation's one-time work out of the
    // allocation count.
    for (Render::Animator* animator : animators) animator->Evaluate(FrameTime);  // bound
    Bench::AllocationMeter meter;
    for (auto _ : state) {
        for (Render::Animator* animator : animators) animator->Evaluate(FrameTime);
    }
    meter.Report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorEvaluate)->Arg(100);

// Arguments: the voices, then the samples of a block (the desktop's output takes 256, the browser's
// 4096).
void BM_MixerMix(benchmark::State& state) {
    Engine::Runtime runtime;
    auto clip = Audio::AudioClip::Create(Audio::Synth::Sequence({Audio::Synth::Tone(440, 5)}));
    for (int i = 0; i < state.range(0); ++i) {
        auto& source = Engine::GameObject::Create("Source").AddComponent<Audio::AudioSource>();
        source.clip = clip.get();
        // The clip is a 5 s tone, and looping keeps the voices sounding however many blocks the
        // benchmark mixes. Without it later iterations could be mixing silence.
        source.loop = true;
        source.Play();
    }
    Audio::Mixer& mixer = runtime.GetService<Audio::Mixer>();
    // Allocated once and refilled by each Mix, so the meter does not count the output buffer.
    std::vector<float> out(static_cast<std::size_t>(state.range(1)));
    Bench::AllocationMeter meter;
    for (auto _ : state) {
        mixer.Mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    meter.Report(state);
    // An item is one sample of one voice: 16 voices and a block of 256 make 4096 items per
    // iteration, a block of 4096 makes 65536. That puts both block sizes on the same scale.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_MixerMix)->Args({16, 256})->Args({16, 4096});

// Summing the voices' samples as they are, with no resampling, gain or looping.
void BM_MixBareSum(benchmark::State& state) {
    const std::size_t voices = static_cast<std::size_t>(state.range(0));
    const std::size_t frames = static_cast<std::size_t>(state.range(1));
    // Each voice has its own buffer, so the loop reads as many separate streams as there are
    // voices. Sixteen voices of 0.25 add up to 4, with no clamping.
    std::vector<std::vector<float>> samples(voices, std::vector<float>(frames, 0.25f));
    std::vector<float> out(frames);
    for (auto _ : state) {
        // The sum starts from zero each pass; otherwise the output would keep growing from one
        // iteration to the next.
        std::fill(out.begin(), out.end(), 0.0f);
        for (const auto& voice : samples) {
            for (std::size_t i = 0; i < out.size(); ++i) out[i] += voice[i];
        }
        benchmark::DoNotOptimize(out.data());
    }
    // Counted as in BM_MixerMix, so the two rates can be set side by side.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}
BENCHMARK(BM_MixBareSum)->Args({16, 256})->Args({16, 4096});

}  // namespace
