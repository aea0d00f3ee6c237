/*
 * Computes a shake's offset purely from its parameters and progress. ShakeOffset seeds a fresh
 * PathRandom on each call and walks the zig-zag from its first point to the current segment, so
 * equal input gives an equal path without storing it. The path depends on the order of the random
 * draws.
 */
#include "platform/tween/Shake.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Tweening::detail {

namespace {

// splitmix64: the path is recomputed from its seed on every update, so it must be cheap and
// reproducible.
class PathRandom {
public:
    explicit PathRandom(std::uint64_t seed) : state(seed) {}

    float Unit() {  // [0, 1)
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 24 bits fit a float exactly, so the result cannot round up to 1.
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float low, float high) { return low + (high - low) * Unit(); }

    glm::vec3 Direction() {
        const float z = Range(-1.0f, 1.0f);
        const float angle = Range(0.0f, 6.2831853f);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return {r * std::cos(angle), r * std::sin(angle), z};
    }

private:
    std::uint64_t state;
};

// The reverse of `last`, turned by up to `randomness` degrees about a random perpendicular axis.
glm::vec3 NextDirection(glm::vec3 last, float randomness, PathRandom& random) {
    glm::vec3 axis = glm::cross(last, random.Direction());
    const float length = glm::length(axis);
    const float angle = glm::radians(random.Range(-randomness, randomness));
    // Nearly parallel vectors leave no usable axis to divide by, so the direction is simply
    // reversed.
    if (length < 1e-4f) return -last;
    return glm::angleAxis(angle, axis / length) * -last;
}

}  // namespace

glm::vec3 ShakeOffset(const ShakeParams& shake, float duration, float progress) {
    // The last point is the rest position, so with fewer than 2 the shake would not move at all.
    const int points = std::max(2, static_cast<int>(static_cast<float>(shake.vibrato) * duration));
    const float along = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(points);
    // With 5 points, progress 0.5 lies 2.5 along, half way through segment 2. At progress 1 the
    // index stays at 4 and the mix below reaches the last point.
    const int segment = std::min(static_cast<int>(along), points - 1);

    PathRandom random(shake.seed);
    glm::vec3 direction = random.Direction();
    glm::vec3 from(0.0f);
    glm::vec3 to(0.0f);
    for (int i = 0; i <= segment; ++i) {
        if (i > 0) direction = NextDirection(direction, shake.randomness, random);
        const float fade = shake.fadeOut ? static_cast<float>(points - i) / static_cast<float>(points) : 1.0f;
        from = to;
        to = i == points - 1 ? glm::vec3(0.0f) : direction * shake.strength * fade;
    }
    return glm::mix(from, to, along - static_cast<float>(segment));
}

}  // namespace Tweening::detail
