#pragma once
// Balancing runs: careers of the bot, each from a fresh store, played through the same game as the
// headless runner. The engine keeps process-wide state, so every career runs in a worker process of
// its own; a career's races depend on its seed alone, whatever runs beside it.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Drivers.hpp"

namespace App {

struct CareerPlan {
    int races = 0;
    BotPlan bot = BotPlan::Sensible;
    std::filesystem::path assets;    // empty: found next to the executable or through VOSSARY_ASSETS
    std::filesystem::path settings;  // empty: the shipped GameSettings
    std::filesystem::path executable = "vossary";
};

struct Career {
    int number = 0;  // the career's place in its run, from 1
    std::uint64_t seed = 0;
    std::vector<RaceRecord> races;
    int coins = 0;
    std::string board;    // powers of the board's animals, strongest first, space separated
    std::string failure;  // empty when every race was played to its result

    // The level the career stands on after its last race.
    int GetFinalLevel() const;
    int GetLongestLosingStreak() const;
};

// Plays one career in this process, telling `onRace` of every race as it ends. Throws
// Engine::AssetError when the assets cannot be used.
Career PlayCareer(const CareerPlan& plan, std::uint64_t seed,
                  const std::function<void(const RaceRecord&)>& onRace = {});

// Plays one career per seed, at most `jobs` at a time, each in a worker process; `onRace` hears of
// every race finished by any of them. Careers come back in the order of their seeds.
std::vector<Career> PlayCareers(const CareerPlan& plan, const std::vector<std::uint64_t>& seeds, int jobs,
                                const std::function<void()>& onRace = {});

// The seeds of careers `first` .. `first` + `count` - 1 of the run with seed `base`: well spread, and
// the same whether the run is played whole or in parts.
std::vector<std::uint64_t> MakeCareerSeeds(std::uint64_t base, int count, int first = 1);

// Lets the bot play a career on the player's data in `dataDir`, in a worker process, until the game
// stands on the start screen of `level`: what it bought and merged on the way is the board a player
// of that level has. It gives up after `plan.races` races. Throws std::runtime_error saying why when
// the level was not reached.
void PlayUpToLevel(const CareerPlan& plan, const std::filesystem::path& dataDir, std::uint64_t seed,
                   int level);

}  // namespace App
