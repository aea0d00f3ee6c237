#pragma once
// The shipped game stood up the way the executable does it (App::GameHost on the source tree's
// assets folder) and played through the real input path: pointer presses at screen points, routed
// through the canvas to the buttons and through the main camera to the board, one 1/60 s frame at a
// time. Each pointer step is resumed at the head of its frame, before the tick, as a finger would be.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "app/GameHost.hpp"
#include "app/GameView.hpp"
#include "app/Pointer.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/SqlitePreferences.hpp"

namespace E2e {

inline constexpr float FrameTime = 1.0f / 60.0f;
inline const std::filesystem::path ShippedAssets = std::filesystem::path(VOSSARY_SOURCE_DIR) / "assets";
// The start screen's price label in the shipped scene.
inline constexpr const char* PriceLabel = "Canvas/Start/BuyButton/Visual/PriceRow/Price";

// A fresh data folder of the player's, removed at the end of the test.
class DataFolder {
public:
    DataFolder()
        : path(std::filesystem::temp_directory_path() /
               ("vossary-e2e-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()))) {
        std::filesystem::create_directories(path);
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    const std::filesystem::path& GetPath() const { return path; }

    // Writes a stored value before the game opens the folder, as an earlier session would have.
    void Store(std::string_view key, std::string_view value) const {
        Engine::SqlitePreferences store(path);
        store.SetString(key, value);
    }

private:
    std::filesystem::path path;
};

class GameFixture : public ::testing::Test {
public:
    GameFixture() { Engine::ErrorLog::Clear(); }
    ~GameFixture() override { Close(); }

    // Stands the game up on `dataDir` (in memory when empty): the scene is loaded and its first
    // reset has run, no frame has been played yet.
    void Open(const std::filesystem::path& dataDir = {}, std::uint64_t seed = 1,
              const std::filesystem::path& assets = ShippedAssets) {
        App::HostOptions options;
        options.assets = assets;
        options.memoryStore = dataDir.empty();
        options.dataDir = dataDir;
        options.seed = seed;
        host = std::make_unique<App::GameHost>(options);
    }
    void Close() { host.reset(); }

    Engine::Runtime& GetRuntime() { return host->GetRuntime(); }
    double Now() { return GetRuntime().GetTime().unscaledTime; }
    void Frame() { GetRuntime().Tick(FrameTime); }
    void Advance(float seconds) {
        const double until = Now() + seconds;
        while (Now() + 1e-6 < until) Frame();
    }
    // Frames until `condition` holds; false when `seconds` of game time pass first.
    bool WaitUntil(const std::function<bool()>& condition, float seconds) {
        const double until = Now() + seconds;
        while (!condition()) {
            if (Now() > until) return false;
            Frame();
        }
        return true;
    }

    // Plays a pointer routine (App::Tap, App::Drag) to its end, resuming it before every frame.
    void Play(Engine::Routine routine) {
        routine.Resume();
        while (!routine.IsDone()) {
            Frame();
            routine.Resume();
        }
    }
    void Press(std::string_view path) { Play(App::Tap(App::ScreenPointOfUiObject(path))); }
    // Drags the animal of board cell `from` onto cell `to` and lets the board settle.
    void DragCell(int from, int to) {
        Play(App::Drag(App::GetCellScreenPoint(from), App::GetCellScreenPoint(to), 0.3f));
        Advance(1);
    }

    bool WaitForStartScreen(float seconds = 5) {
        return WaitUntil([] { return App::IsScreenShown("Start") && !App::IsScreenShown("Splash"); },
                         seconds);
    }
    // Presses play and waits for the result; false when the race did not end within `seconds`.
    bool PlayRace(float seconds = 90) {
        Press(App::ScenePaths::PlayButton);
        return WaitUntil([] { return App::IsRaceOver(); }, seconds);
    }
    // Waits for the result screen to have grown in, then presses its button.
    void PressResultButton() {
        const bool won = App::IsRaceWon();
        ASSERT_TRUE(WaitUntil([won] { return App::IsScreenShown(won ? "Success" : "Lose"); }, 5));
        Advance(1.5f);
        Press(won ? App::ScenePaths::SuccessButton : App::ScenePaths::LoseButton);
    }

protected:
    std::unique_ptr<App::GameHost> host;
};

}  // namespace E2e
