// Whole-game benchmarks on the shipped assets: start-up to the first frame, and one level played by
// the bot headless, reported as simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "app/Drivers.hpp"
#include "app/GameHost.hpp"
#include "platform/engine/ErrorLog.hpp"

namespace {

// The fixed seed gives each host the same random start, so iterations and runs can be compared.
App::HostOptions BenchOptions() {
    App::HostOptions options;
    options.assets = std::string(VOSSARY_SOURCE_DIR) + "/assets";
    options.memoryStore = true;
    options.seed = 1;
    return options;
}

void BM_Startup(benchmark::State& state) {
    for (auto _ : state) {
        // The host is local to the loop body, so its destruction falls inside the measured time
        // along with construction and the first tick.
        App::GameHost host(BenchOptions());
        host.GetRuntime().Tick(1.0f / 60.0f);
        benchmark::DoNotOptimize(host.GetRuntime().GetTime().frameCount);
    }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond);

// Keeps its own clocks beside the library's: `wall` covers only the tick loop, while building the
// host and the bot happens with the timing paused.
void BM_HeadlessLevel(benchmark::State& state) {
    double simulated = 0;
    double wall = 0;
    std::FILE* sink = std::fopen("/dev/null", "w");
    for (auto _ : state) {
        state.PauseTiming();
        App::GameHost host(BenchOptions());
        Engine::GameObject& drivers = Engine::GameObject::Create("Drivers");
        auto& bot = drivers.AddComponent<App::BotDriver>(1, sink);
        Engine::Runtime& runtime = host.GetRuntime();
        const double before = runtime.GetTime().unscaledTime;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        while (!bot.IsDone() && !runtime.IsQuitRequested()) runtime.Tick(1.0f / 60.0f);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Totals are summed over the levels and divided once at the end: 90 simulated seconds
        // played in 0.5 wall seconds would report 180.
        simulated += runtime.GetTime().unscaledTime - before;
    }
    std::fclose(sink);
    state.counters["sim_seconds_per_second"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_HeadlessLevel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
