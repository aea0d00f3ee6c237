#pragma once
// The engine's random source. Game code never seeds it: start-up seeds it from the operating system,
// or with a given seed so that a run repeats; tests fix it.
#include <cstdint>

namespace Engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Seeds with a fresh number from the operating system and returns it. It stays below 2^53, so
    // that it reads back exactly wherever it is printed as a JSON number.
    static std::uint64_t SeedFromSystem();
    // The last seed given.
    static std::uint64_t GetSeed();
    // min <= r < max; returns min when max <= min.
    static int Range(int min, int max);
    // min <= r <= max.
    static float Range(float min, float max);
    // 0 <= r <= 1.
    static float Value();
};

}  // namespace Engine
