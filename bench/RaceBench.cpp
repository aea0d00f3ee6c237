// Cost of one frame of a running race with N animals, half on each side, on real bodies: one fixed
// step of steering and pushing, the eating loops, the bites with their events, coins and reward
// texts, and the physics world. Bites ask for no piece, so the food never runs out and the frame
// stays in its steady state however long the benchmark runs; every bite still sorts its food's
// pieces and raises all its events. A pair compares the first seconds of a race, right after the
// start-up has built and warmed the pools, with as many frames of the steady race: the first reward
// texts of a session must not cost more than the later ones.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/Drivers.hpp"
#include "app/GameHost.hpp"
#include "app/Script.hpp"
#include "bench/AllocationCounter.hpp"
#include "framework/FrameworkTypes.hpp"
#include "framework/core/Events.hpp"
#include "framework/core/TweenManager.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "game/economy/EconomyTypes.hpp"
#include "game/race/AnimalRaceStates.hpp"
#include "game/race/Animals.hpp"
#include "game/race/RaceTypes.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/StateTypes.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/MemoryPreferences.hpp"
#include "platform/engine/Runtime.hpp"
#include "tests/race/RaceContent.hpp"

namespace {

using Engine::Vec3;
namespace Content = Testing::RaceContent;

constexpr int PiecesPerFood = 20;
constexpr int AnimalsPerFood = 5;
constexpr float FoodSpacing = 4;
constexpr float RowSpacing = 1.2f;
constexpr float WarmUpSeconds = 12;
constexpr int ComparedFrames = 180;
constexpr float ShippedStep = 1.0f / 60.0f;

// The field of one benchmark run; everything global is put back when it ends.
class RaceField {
public:
    RaceField(int animalCount, float warmUpSeconds) {
        Engine::Preferences::SetCurrent(&store);
        Pellum::RegisterFrameworkTypes();
        Vossary::RegisterStateTypes();
        Vossary::RegisterRaceTypes();
        Vossary::RegisterEconomyTypes();
        Engine::AssetDatabase::Global().Clear();
        Content::AddSettings(Content::Json::object());
        Content::AddAnimalTemplates();
        Content::AddRewardInfoTemplate();
        Pellum::Core::TweenManager::Initialize();
        Pellum::Scriptable::ScriptableManager::Initialize();
        Pellum::Pool::PoolsManager::Initialize();
        Pellum::Pool::PoolsManager::Warm();
        controller.parameters = {{"drag", Render::ParameterKind::Bool},
                                 {"walk", Render::ParameterKind::Bool},
                                 {"merge", Render::ParameterKind::Trigger},
                                 {"win", Render::ParameterKind::Trigger},
                                 {"lose", Render::ParameterKind::Trigger}};
        controller.states = {Render::AnimatorState{"Idle", {}, 1, true, 1, {}}};
        Content::BuildScene();
        Lay(animalCount);
        runtime.Tick(step);  // the food registers
        Pellum::Events::RequestGameStart.Call();
        for (float passed = 0; passed < warmUpSeconds; passed += step) runtime.Tick(step);
    }
    ~RaceField() {
        Pellum::Pool::PoolsManager::Shutdown();
        Engine::AssetDatabase::Global().Clear();
        Engine::Preferences::SetCurrent(nullptr);
    }
    RaceField(const RaceField&) = delete;
    RaceField& operator=(const RaceField&) = delete;

    void Frame() { runtime.Tick(step); }

private:
    // Food along the middle line, the animals in rows behind it on both sides.
    void Lay(int animalCount) {
        const int foods = std::max(1, animalCount / AnimalsPerFood);
        const float width = static_cast<float>(foods - 1) * FoodSpacing;
        for (int i = 0; i < foods; ++i)
            Content::SpawnFood(Vec3(static_cast<float>(i) * FoodSpacing - width / 2, 0, 0), PiecesPerFood);
        const int perSide = (animalCount + 1) / 2;
        const int columns = std::max(1, static_cast<int>(std::ceil(width / RowSpacing)) + 1);
        for (int i = 0; i < animalCount; ++i) {
            const int index = i % perSide;
            const float side = i < perSide ? -1.0f : 1.0f;
            const Vec3 at(static_cast<float>(index % columns) * RowSpacing - width / 2, 0,
                          side * (3 + static_cast<float>(index / columns) * RowSpacing));
            Place(at, side);
        }
    }

    void Place(Vec3 at, float side) {
        Vossary::Animal& animal = Pellum::Pool::PoolsManager::RetrieveElement<Vossary::Animal1>();
        Render::Animator& animator = *animal.GetGameObject().GetComponentInChildren<Render::Animator>(true);
        animator.controller = &controller;
        animator.Rebind();
        animal.SetPosition(at);
        animal.SetRotation(Engine::Math::LookRotation(Vec3(0, 0, -side)));
        animal.eatPieces = 0;
        animal.EnterWaitForGameState();
    }

    // The runtime goes first, while the store and the controller its objects use still exist.
    Engine::MemoryPreferences store;
    Render::AnimatorController controller;
    Engine::Runtime runtime;
    const float step = runtime.GetTime().fixedDeltaTime;
};

void BM_RaceFrame(benchmark::State& state) {
    RaceField field(static_cast<int>(state.range(0)), WarmUpSeconds);
    const Bench::AllocationMeter meter;
    for (auto _ : state) field.Frame();
    meter.Report(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_RaceFrame)->Arg(6)->Arg(20)->Arg(60);

// The first ComparedFrames frames of a race on a freshly started field.
void BM_RaceFirstFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto field = std::make_unique<RaceField>(static_cast<int>(state.range(0)), 0.0f);
        state.ResumeTiming();
        for (int i = 0; i < ComparedFrames; ++i) field->Frame();
        state.PauseTiming();
        field.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RaceFirstFrames)->Arg(20)->Unit(benchmark::kMillisecond);

// As many frames of the same race once it runs steadily.
void BM_RaceSteadyFrames(benchmark::State& state) {
    RaceField field(static_cast<int>(state.range(0)), WarmUpSeconds);
    for (auto _ : state) {
        for (int i = 0; i < ComparedFrames; ++i) field.Frame();
    }
}
BENCHMARK(BM_RaceSteadyFrames)->Arg(20)->Unit(benchmark::kMillisecond);

// One frame of the shipped game's race with a full board (full-board-race.txt), as the hosts run it
// at 60 Hz: the whole scene, its interface and its sound requests, without the draw. A race runs
// its course and the next one starts on a fresh game, outside the measured time.
class ShippedRace {
public:
    ShippedRace() {
        App::HostOptions options;
        options.assets = std::string(VOSSARY_SOURCE_DIR) + "/assets";
        options.memoryStore = true;
        options.seed = 1;
        host = std::make_unique<App::GameHost>(options);
        Engine::Screen::SetSize(540, 960);
        auto& driver = Engine::GameObject::Create("Drivers").AddComponent<App::ScriptDriver>(
            App::LoadScript(std::string(VOSSARY_SOURCE_DIR) + "/bench/full-board-race.txt"));
        Engine::Runtime& runtime = host->GetRuntime();
        while (!driver.IsDone() && !runtime.IsQuitRequested()) runtime.Tick(ShippedStep);
        failure = driver.GetFailure();
    }
    bool IsRacing() const { return failure.empty() && Vossary::GameManager::IsGameStarted() && !IsOver(); }
    const std::string& GetFailure() const { return failure; }
    void Frame() { host->GetRuntime().Tick(ShippedStep); }

private:
    static bool IsOver() {
        return Vossary::GameManager::IsGameSucceed() || Vossary::GameManager::IsGameLosed();
    }
    std::unique_ptr<App::GameHost> host;
    std::string failure;
};

void BM_ShippedRaceFrame(benchmark::State& state) {
    auto race = std::make_unique<ShippedRace>();
    long races = 1;
    for (auto _ : state) {
        if (!race->IsRacing()) {
            state.PauseTiming();
            race.reset();
            race = std::make_unique<ShippedRace>();
            ++races;
            state.ResumeTiming();
            if (!race->GetFailure().empty()) {
                state.SkipWithError(race->GetFailure().c_str());
                break;
            }
        }
        race->Frame();
    }
    state.counters["races"] = static_cast<double>(races);
}
BENCHMARK(BM_ShippedRaceFrame);

}  // namespace
