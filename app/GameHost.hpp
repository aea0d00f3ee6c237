#pragma once
// Stands the game up: the player's store, the assets (checked as a whole before anything starts),
// the start-up objects and the main scene. The desktop game, the headless runner and the end-to-end
// tests all start the game through it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/DataFolderLock.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/engine/Runtime.hpp"

namespace App {

struct HostOptions {
    std::filesystem::path assets;   // empty: found next to the executable or through VOSSARY_ASSETS
    std::filesystem::path dataDir;  // empty: $XDG_DATA_HOME/vossary
    bool memoryStore = false;       // keep the player's data in memory only (tests)
    std::optional<std::uint64_t> seed;
    std::filesystem::path settings;  // a GameSettings document played in place of the shipped one
    std::filesystem::path executable = "vossary";
};

// The scene every run plays.
inline constexpr const char* MainScene = "scenes/Main";

class GameHost {
public:
    // Throws Engine::AssetError (one clear message) when the assets are missing or broken, and
    // DataFolderUnavailable when the data folder cannot be locked or holds a special file where the
    // game keeps its data.
    explicit GameHost(const HostOptions& options);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    Engine::Runtime& GetRuntime() { return *runtime; }
    // Plays 1/60 s frames as fast as the machine goes until the game asks to quit, or until
    // `quitAfter` seconds of game time have passed (below 0: no limit).
    void RunHeadless(double quitAfter = -1);
    Engine::Preferences& GetStore() { return *store; }
    const std::filesystem::path& GetDataDir() const { return dataDir; }

private:
    std::filesystem::path dataDir;
    std::optional<DataFolderLock> folderLock;
    std::unique_ptr<Engine::Preferences> store;
    std::unique_ptr<Engine::Runtime> runtime = std::make_unique<Engine::Runtime>();
};

}  // namespace App
