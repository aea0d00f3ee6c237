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

// `count` well-spread seeds that follow from `base`.
std::vector<std::uint64_t> MakeCareerSeeds(std::uint64_t base, int count);

}  // namespace App
