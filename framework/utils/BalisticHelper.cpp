/*
 * Computes motion under constant gravity without drag, and samples it into a list of points.
 */
#include "framework/utils/BalisticHelper.hpp"

#include "platform/physics/Physics.hpp"

namespace Pellum::Utils {

Engine::Vec3 BalisticHelper::CalculatePosition(Engine::Vec3 from, Engine::Vec3 velocity, float time) {
    return from + velocity * time + 0.5f * Physics::GetGravity() * time * time;
}

Engine::Vec3 BalisticHelper::CalculateVelocity(Engine::Vec3 from, Engine::Vec3 to, float time) {
    // The position formula solved for velocity, so time must not be zero. With gravity (0, -10,
    // 0), a target 4 along x and 2 s, it gives (2, 10, 0).
    return (to - from - 0.5f * Physics::GetGravity() * time * time) / time;
}

void BalisticHelper::CalculatePathByVelocity(std::vector<Engine::Vec3>& points, Engine::Vec3 from,
                                             Engine::Vec3 velocity, float time, float timestep) {
    points.clear();
    if (timestep > 0) {
        // Counted steps rather than a running sum, so that rounding never adds or loses a point.
        for (int step = 0; static_cast<float>(step) * timestep < time; ++step) {
            points.push_back(CalculatePosition(from, velocity, static_cast<float>(step) * timestep));
        }
    } else {
        points.push_back(from);
    }
    // The end point is added separately: time 1 with timestep 0.4 gives points at 0, 0.4, 0.8 and
    // 1.
    points.push_back(CalculatePosition(from, velocity, time));
}

}  // namespace Pellum::Utils
