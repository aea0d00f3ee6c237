// One call of an event with N member-function handlers, side by side with Boost.Signals2 and with a
// plain loop over std::function, the floor any multicast list has to pay.
#include <benchmark/benchmark.h>

#include <boost/signals2/signal.hpp>
#include <functional>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "framework/core/Event.hpp"

namespace {

struct Receiver {
    int hits = 0;
    // Out of line, so every contender pays for a real call into the handler.
    [[gnu::noinline]] void OnCalled() { benchmark::DoNotOptimize(++hits); }
};

void BM_EventCall(benchmark::State& state) {
    std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
    Pellum::Event<> event{"BenchEvent"};
    for (Receiver& receiver : receivers) event += Pellum::Handler(&receiver, &Receiver::OnCalled);
    const Bench::AllocationMeter allocations;
    for (auto _ : state) event.Call();
    allocations.Report(state);
}

void BM_Signals2Call(benchmark::State& state) {
    std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
    boost::signals2::signal<void()> signal;
    for (Receiver& receiver : receivers) signal.connect([&receiver] { receiver.OnCalled(); });
    const Bench::AllocationMeter allocations;
    for (auto _ : state) signal();
    allocations.Report(state);
}

void BM_FunctionVectorCall(benchmark::State& state) {
    std::vector<Receiver> receivers(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void()>> handlers;
    for (Receiver& receiver : receivers) handlers.emplace_back([&receiver] { receiver.OnCalled(); });
    const Bench::AllocationMeter allocations;
    for (auto _ : state) {
        for (const auto& handler : handlers) handler();
    }
    allocations.Report(state);
}

BENCHMARK(BM_EventCall)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_Signals2Call)->Arg(1)->Arg(8)->Arg(64);
BENCHMARK(BM_FunctionVectorCall)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
