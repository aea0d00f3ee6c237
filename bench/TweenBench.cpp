// Tween updates against tweny, and the heap traffic of a steady stream of short sequences.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <cstddef>
#include <cstdint>  // tweeny's header uses the fixed-width integers without including this
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "platform/tween/Tweens.hpp"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
constexpr std::int32_t FrameMilliseconds = 16;
// Long enough that no tween finishes while it is measured.
constexpr float LongDuration = 100000.0f;

void BM_TweenUpdate(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    Tweening::Settings settings;
    settings.tweenCapacity = count;
    Tweening::Tweens tweens(std::move(settings));
    std::vector<float> values(count, 0.0f);
    for (float& value : values) {
        float* target = &value;
        tweens.To<float>([target] { return *target; }, [target](float v) { *target = v; }, 1.0f,
                         LongDuration);
    }
    tweens.Update(Tweening::UpdatePhase::Normal, FrameTime, FrameTime);  // every tween has started
    for (auto _ : state) {
        tweens.Update(Tweening::UpdatePhase::Normal, FrameTime, FrameTime);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenUpdate)->Arg(10000);

void BM_TweenyUpdate(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        tweens.push_back(
            tweeny::from(0.0f).to(1.0f).during(static_cast<std::uint32_t>(LongDuration * 1000.0f)));
    }
    std::vector<float> values(count, 0.0f);
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i) values[i] = tweens[i].step(FrameMilliseconds);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenyUpdate)->Arg(10000);

// Every frame builds a tween-interval-callback sequence of 0.1 s the way the component base does
// (owner's lifetime as target, a kill callback that captures the owner, its lifetime and the
// sequence) and advances all of them, so about six are alive at a time and one finishes per frame.
void BM_SequenceChurn(benchmark::State& state) {
    Tweening::Tweens tweens;
    const auto owner = std::make_shared<int>(0);
    const std::weak_ptr<const void> lifetime = owner;
    float value = 0.0f;
    int finished = 0;
    const auto frame = [&] {
        Tweening::Sequence sequence = tweens.CreateSequence();
        sequence
            .Append(
                tweens.To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.05f))
            .AppendInterval(0.05f)
            .AppendCallback([&finished] { ++finished; })
            .SetTarget(lifetime)
            .OnKill([&finished, lifetime, sequence] {
                if (!lifetime.expired() && !sequence.IsActive()) --finished;
            });
        tweens.Update(Tweening::UpdatePhase::Normal, FrameTime, FrameTime);
    };
    for (int i = 0; i < 120; ++i) frame();  // into the steady state
    const std::uint64_t before = Bench::GetAllocationCount();
    for (auto _ : state) frame();
    const std::uint64_t allocations = Bench::GetAllocationCount() - before;
    benchmark::DoNotOptimize(finished);
    if (Bench::CountsAllocations) {
        state.counters["allocs_per_frame"] =
            static_cast<double>(allocations) / static_cast<double>(state.iterations());
    }
}
BENCHMARK(BM_SequenceChurn);

}  // namespace
