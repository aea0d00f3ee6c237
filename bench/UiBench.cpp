// The interface's per-frame and per-press costs: raycasts through a screenful of graphics (one walk
// with accumulated matrices against a naive per-graphic world-matrix test), idle frames of the event
// system, and label measurement cached against measured afresh.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransformUtility.hpp"
#include "platform/ui/Text.hpp"

namespace {

using Engine::Vec2;

// A canvas of `panels` panels, each holding a button with an icon and a label: four graphics each.
struct Screenful {
    explicit Screenful(int panels) {
        Engine::Input::Reset();
        Engine::GameObject& root = UI::CreateUIObject("Canvas");
        root.AddComponent<UI::Canvas>();
        root.AddComponent<UI::CanvasScaler>();
        for (int i = 0; i < panels; ++i) {
            Engine::GameObject& panel = UI::CreateUIObject("panel", &root);
            auto& rect = static_cast<UI::RectTransform&>(panel.GetTransform());
            rect.SetSizeDelta(Vec2(200, 120));
            rect.SetAnchoredPosition(
                Vec2(static_cast<float>(i % 5) * 210 - 420, static_cast<float>(i / 5) * 130 - 900));
            images.push_back(&panel.AddComponent<UI::Image>());
            Engine::GameObject& button = UI::CreateUIObject("button", &panel);
            images.push_back(&button.AddComponent<UI::Image>());
            Engine::GameObject& icon = UI::CreateUIObject("icon", &button);
            images.push_back(&icon.AddComponent<UI::Image>());
            Engine::GameObject& label = UI::CreateUIObject("label", &button);
            label.AddComponent<UI::Text>().SetText("BUY");
        }
        runtime.Tick(1.0f / 60);
    }
    Engine::Runtime runtime;
    std::vector<UI::Image*> images;
};

constexpr Vec2 MissPoint(1079, 1919);  // the whole tree is walked, nothing is hit

void BM_RaycastWalk(benchmark::State& state) {
    Screenful screen(static_cast<int>(state.range(0)));
    auto& canvases = screen.runtime.GetService<UI::CanvasSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(canvases.Raycast(MissPoint));
    state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_RaycastWalk)->Arg(50);

// Baseline: every graphic tested on its own, its world matrix rebuilt from the root each time.
void BM_RaycastPerGraphicBaseline(benchmark::State& state) {
    Screenful screen(static_cast<int>(state.range(0)));
    std::vector<UI::Graphic*> graphics;
    screen.runtime.FindObjectsOfType(graphics);
    for (auto _ : state) {
        UI::Graphic* hit = nullptr;
        for (UI::Graphic* graphic : graphics) {
            if (UI::RectTransformUtility::RectangleContainsScreenPoint(graphic->GetRectTransform(),
                                                                       MissPoint)) {
                hit = graphic;
            }
        }
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * 4);
}
BENCHMARK(BM_RaycastPerGraphicBaseline)->Arg(50);

// A frame in which nobody touches the screen: the canvas follows the screen, nothing is routed.
void BM_IdleFrame(benchmark::State& state) {
    Screenful screen(static_cast<int>(state.range(0)));
    const Bench::AllocationMeter allocations;
    for (auto _ : state) screen.runtime.Tick(1.0f / 60);
    allocations.Report(state);
}
BENCHMARK(BM_IdleFrame)->Arg(50);

void BM_PreferredWidthCached(benchmark::State& state) {
    Screenful screen(0);
    auto& label = UI::CreateUIObject("label").AddComponent<UI::Text>();
    label.SetText("12.5K <color=#FFD700>coins</color>");
    const Bench::AllocationMeter allocations;
    for (auto _ : state) benchmark::DoNotOptimize(label.GetPreferredWidth());
    allocations.Report(state);
}
BENCHMARK(BM_PreferredWidthCached);

// Baseline: the text changes every time, so every query measures glyph by glyph.
void BM_PreferredWidthMeasured(benchmark::State& state) {
    Screenful screen(0);
    auto& label = UI::CreateUIObject("label").AddComponent<UI::Text>();
    const std::string texts[2] = {"12.5K <color=#FFD700>coins</color>", "12.6K <color=#FFD700>coins</color>"};
    int flip = 0;
    for (auto _ : state) {
        label.SetText(texts[flip ^= 1]);
        benchmark::DoNotOptimize(label.GetPreferredWidth());
    }
}
BENCHMARK(BM_PreferredWidthMeasured);

}  // namespace
