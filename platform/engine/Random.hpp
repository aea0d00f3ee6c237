#pragma once
// The engine's random source. Game code never seeds it; tests and tools do, so runs repeat.
#include <cstdint>

namespace Engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // min <= r < max; returns min when max <= min.
    static int Range(int min, int max);
    // min <= r <= max.
    static float Range(float min, float max);
    // 0 <= r <= 1.
    static float Value();
};

}  // namespace Engine
