#pragma once
// Starting a run on any level, so a designer can try a level without playing up to it.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace App {

// A folder of its own for the player's data of one run, removed with everything in it at the end.
class ScratchDataFolder {
public:
    // Throws std::runtime_error when no folder can be made.
    ScratchDataFolder();
    ~ScratchDataFolder();
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

    const std::filesystem::path& GetPath() const { return path; }

private:
    std::filesystem::path path;
};

// Puts the player's data in `dataDir` on the start screen of `level`. A board stored there stays, with
// the coins and purchases that go with it; without one the bot first plays a career there from where
// the data stands up to `level` (seeded by `seed`), so the board is one a player of that level has.
// Says on stderr what it does. Throws std::runtime_error (and DataFolderInUse) saying why it could not.
void PrepareStartLevel(const std::filesystem::path& dataDir, int level, std::uint64_t seed,
                       const std::filesystem::path& executable);

}  // namespace App
