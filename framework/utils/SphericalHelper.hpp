#pragma once
// Great-circle distances and paths on a sphere around the origin.
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"

namespace Pellum::Utils {

class SphericalHelper {
public:
    SphericalHelper() = delete;

    // radius × the angle between the points (radians), with the cosine held to -1..1 so that rounding
    // never turns it into NaN.
    static float CalculateDistanceBetweenPointsOnSphere(Engine::Vec3 p1, Engine::Vec3 p2, float radius);
    // With the radius of the farther point.
    static float CalculateDistanceBetweenPointsOnSphere(Engine::Vec3 p1, Engine::Vec3 p2);
    static float CalculateDistanceBetweenPointsOnSphere(const Engine::GameObject& p1,
                                                        const Engine::GameObject& p2, float radius);
    static float CalculateDistanceBetweenPointsOnSphere(const Engine::GameObject& p1,
                                                        const Engine::GameObject& p2);
    // The n + 1 points spherically interpolated from p1 to p2, n = ceiling(distance ÷ resolution). At
    // least one step is taken (n ≥ 1), also for equal points or a resolution of 0 or less.
    static std::vector<Engine::Vec3> CalculatePath(Engine::Vec3 p1, Engine::Vec3 p2, float radius,
                                                   float resolution);
    static std::vector<Engine::Vec3> CalculatePath(Engine::Vec3 p1, Engine::Vec3 p2, float resolution);

    // Turns the direction of `from` toward `to` by the fraction t of the angle between them, and blends
    // their lengths.
    static Engine::Vec3 Slerp(Engine::Vec3 from, Engine::Vec3 to, float t);

private:
    static float GetRadius(Engine::Vec3 p1, Engine::Vec3 p2);
};

}  // namespace Pellum::Utils
