#pragma once
// Internal: the path of a position shake.
#include <cstdint>
#include <glm/vec3.hpp>

namespace Tweening::detail {

struct ShakeParams {
    glm::vec3 strength{0.0f};
    float randomness = 90.0f;  // degrees a new direction may turn away from the reverse of the last
    int vibrato = 10;          // direction changes per second
    std::uint64_t seed = 0;
    bool snapping = false;  // whole units only
    bool fadeOut = true;    // the swings shrink toward the end
};

// Offset from the rest position at `progress` (0..1) of a shake lasting `duration` seconds: a
// zig-zag through random points that ends back at the rest position.
glm::vec3 ShakeOffset(const ShakeParams& shake, float duration, float progress);

}  // namespace Tweening::detail
