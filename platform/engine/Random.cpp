#include "platform/engine/Random.hpp"

#include <random>

namespace Engine {
namespace {

// The mapping from raw draws to ranges is our own, so a seed gives the same numbers with any standard
// library.
std::mt19937_64& Generator() {
    static std::mt19937_64 generator(0x5eed5eedULL);
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(min + static_cast<std::int64_t>(Generator()() % span));
}

float Random::Value() {
    // 24 random bits over [0, 2^24] inclusive so that 1 can come out, as an inclusive range promises.
    const std::uint64_t bits = Generator()() % ((1u << 24) + 1);
    return static_cast<float>(bits) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace Engine
