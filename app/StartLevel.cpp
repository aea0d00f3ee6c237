/*
 * Puts a data folder on a chosen level: a stored board keeps its place and only the level is
 * rewritten, while a folder without one is played up by the bot. SetLevelOfStoredBoard gives back
 * its lock on return, before the bot's worker opens the same folder.
 */
#include "app/StartLevel.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/DataFolderLock.hpp"
#include "app/PlayerStore.hpp"
#include "app/Simulation.hpp"
#include "game/state/PrefsKeys.hpp"

namespace App {
namespace {

// Races the bot may take per level before it counts as stuck: far more than any sensible board loses.
constexpr int RacesPerLevel = 8;

// True when the store in `dataDir` holds a board, after setting its level to `level` if it does.
bool SetLevelOfStoredBoard(const std::filesystem::path& dataDir, int level) {
    // Declared before the store, so the store is closed before the lock is released.
    const DataFolderLock lock(dataDir);
    const std::unique_ptr<Engine::Preferences> store = OpenPlayerStore(dataDir);
    if (!store->HasKey(Vossary::PrefsKeys::PlayerAnimals)) return false;
    // Both changes below belong to one transaction.
    const Engine::Preferences::Transaction step(*store);
    // The stored level counts from 0, so level 5 is written as 4.
    store->SetInt(Vossary::PrefsKeys::Level, level - 1);
    store->DeleteKey(Vossary::PrefsKeys::LevelIncrease);
    return true;
}

}  // namespace

ScratchDataFolder::ScratchDataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vossary-run-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so `pattern` then holds the real path.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no scratch folder could be made in " + pattern);
    path = pattern;
}

ScratchDataFolder::~ScratchDataFolder() {
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

void PrepareStartLevel(const std::filesystem::path& dataDir, int level, std::uint64_t seed,
                       const std::filesystem::path& executable) {
    if (SetLevelOfStoredBoard(dataDir, level)) {
        std::fprintf(stderr, "vossary: level %d with the board stored in %s\n", level,
                     dataDir.string().c_str());
        return;
    }
    if (level == 1) return;
    std::fprintf(stderr, "vossary: the bot plays up to level %d first, to make a board for it (seed %llu)\n",
                 level, static_cast<unsigned long long>(seed));
    const auto started = std::chrono::steady_clock::now();
    CareerPlan plan;
    // Level 10 allows 10 * 8 = 80 races.
    plan.races = level * RacesPerLevel;
    plan.executable = executable;
    PlayUpToLevel(plan, dataDir, seed, level);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "vossary: on level %d after %.1f s\n", level, seconds);
}

}  // namespace App
