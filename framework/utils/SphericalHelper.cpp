/*
 * Measures and samples arcs between two points, taken as vectors from the origin. The distance
 * overloads all end in the one with an explicit radius, and CalculatePath uses that distance to
 * choose how many Slerp steps to take. The radius affects only the distance and the step count;
 * the path points take their lengths from the two end points.
 */
#include "framework/utils/SphericalHelper.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.hpp"

namespace Pellum::Utils {

float SphericalHelper::GetRadius(Engine::Vec3 p1, Engine::Vec3 p2) {
    return std::max(glm::length(p1), glm::length(p2));
}

float SphericalHelper::CalculateDistanceBetweenPointsOnSphere(Engine::Vec3 p1, Engine::Vec3 p2,
                                                              float radius) {
    // A zero radius would divide by zero below.
    if (radius == 0) return 0;
    // For (1, 0, 0), (0, 1, 0) and radius 1 the dot product is 0, the angle about 1.571 and so is
    // the distance.
    return radius * std::acos(std::clamp(glm::dot(p1, p2) / (radius * radius), -1.0f, 1.0f));
}

float SphericalHelper::CalculateDistanceBetweenPointsOnSphere(Engine::Vec3 p1, Engine::Vec3 p2) {
    return CalculateDistanceBetweenPointsOnSphere(p1, p2, GetRadius(p1, p2));
}

float SphericalHelper::CalculateDistanceBetweenPointsOnSphere(const Engine::GameObject& p1,
                                                              const Engine::GameObject& p2, float radius) {
    return CalculateDistanceBetweenPointsOnSphere(p1.GetTransform().GetPosition(),
                                                  p2.GetTransform().GetPosition(), radius);
}

float SphericalHelper::CalculateDistanceBetweenPointsOnSphere(const Engine::GameObject& p1,
                                                              const Engine::GameObject& p2) {
    return CalculateDistanceBetweenPointsOnSphere(p1.GetTransform().GetPosition(),
                                                  p2.GetTransform().GetPosition());
}

std::vector<Engine::Vec3> SphericalHelper::CalculatePath(Engine::Vec3 p1, Engine::Vec3 p2, float radius,
                                                         float resolution) {
    const float distance = CalculateDistanceBetweenPointsOnSphere(p1, p2, radius);
    const float steps = resolution > 0 ? std::ceil(distance / resolution) : 1.0f;
    // The cap comes before the cast, because converting a float too large for an int is undefined.
    // A distance of 1.57 at resolution 0.5 gives 4 steps and so 5 points.
    const int n = std::max(1, static_cast<int>(std::min(steps, 1e6f)));
    std::vector<Engine::Vec3> points;
    points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i)
        points.push_back(Slerp(p1, p2, static_cast<float>(i) / static_cast<float>(n)));
    return points;
}

std::vector<Engine::Vec3> SphericalHelper::CalculatePath(Engine::Vec3 p1, Engine::Vec3 p2, float resolution) {
    return CalculatePath(p1, p2, GetRadius(p1, p2), resolution);
}

Engine::Vec3 SphericalHelper::Slerp(Engine::Vec3 from, Engine::Vec3 to, float t) {
    const float fromLength = glm::length(from);
    const float toLength = glm::length(to);
    // A vector of almost no length has no direction to turn, so the points are blended in a
    // straight line.
    if (fromLength < Engine::Math::Epsilon || toLength < Engine::Math::Epsilon) return from + (to - from) * t;
    const Engine::Vec3 a = from / fromLength;
    const Engine::Vec3 b = to / toLength;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    Engine::Vec3 axis = glm::cross(a, b);
    // A cross product near zero means the directions are parallel and gives no usable axis; the
    // angle then tells equal directions from opposite ones.
    if (glm::dot(axis, axis) < 1e-12f) {
        if (angle < 1e-3f) return from + (to - from) * t;
        // Opposite points: every great circle through them is as short; take one.
        axis = glm::cross(a, std::abs(a.x) < 0.9f ? Engine::Math::Right : Engine::Math::Up);
    }
    const Engine::Vec3 direction = glm::angleAxis(angle * t, glm::normalize(axis)) * a;
    return direction * (fromLength + (toLength - fromLength) * t);
}

}  // namespace Pellum::Utils
