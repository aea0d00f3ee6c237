#pragma once
// Ballistic flight under the physics world's gravity.
#include <vector>

#include "platform/engine/Math.hpp"

namespace Pellum::Utils {

class BalisticHelper {
public:
    BalisticHelper() = delete;

    // from + velocity × time + ½ × gravity × time².
    static Engine::Vec3 CalculatePosition(Engine::Vec3 from, Engine::Vec3 velocity, float time);
    // The launch velocity that reaches `to` after `time`.
    static Engine::Vec3 CalculateVelocity(Engine::Vec3 from, Engine::Vec3 to, float time);
    // Replaces `points` with the positions at 0, timestep, 2 × timestep, … below `time`, then the one
    // at `time`. A timestep of 0 or less gives only the two ends.
    static void CalculatePathByVelocity(std::vector<Engine::Vec3>& points, Engine::Vec3 from,
                                        Engine::Vec3 velocity, float time, float timestep);
};

}  // namespace Pellum::Utils
