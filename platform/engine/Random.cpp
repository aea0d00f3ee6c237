#include "platform/engine/Random.hpp"

#include <random>

namespace Engine {
namespace {

// The mapping from raw draws to ranges is our own, so a seed gives the same numbers with any standard
// library.
constexpr std::uint64_t DefaultSeed = 0x5eed5eedULL;
std::uint64_t s_seed = DefaultSeed;

std::mt19937_64& Generator() {
    static std::mt19937_64 generator(DefaultSeed);
    return generator;
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    s_seed = seed;
    Generator().seed(seed);
}

std::uint64_t Random::SeedFromSystem() {
    std::random_device device;
    const std::uint64_t drawn = (static_cast<std::uint64_t>(device()) << 32) | device();
    Seed(drawn & ((std::uint64_t{1} << 53) - 1));
    return GetSeed();
}

std::uint64_t Random::GetSeed() {
    return s_seed;
}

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

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace Engine
