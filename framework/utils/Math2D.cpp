/*
 * Solves for the crossing of the two carrying lines with cross products and accepts it only within
 * both segments, end points included.
 */
#include "framework/utils/Math2D.hpp"

namespace Pellum::Utils {

bool Math2D::LineSegmentsIntersection(Engine::Vec2 p1, Engine::Vec2 p2, Engine::Vec2 p3, Engine::Vec2 p4,
                                      Engine::Vec2& intersection) {
    intersection = {0, 0};
    const Engine::Vec2 d = p2 - p1;
    const Engine::Vec2 e = p4 - p3;
    const float den = d.x * e.y - d.y * e.x;
    if (den == 0) return false;
    // u runs along p3–p4 and t along p1–p2. For (0,0)–(2,2) and (0,2)–(2,0), den is -8, both are
    // 0.5 and the crossing is (1,1).
    const float u = (d.y * (p3.x - p1.x) - d.x * (p3.y - p1.y)) / den;
    const float t = ((p3.x - p1.x) * e.y - (p3.y - p1.y) * e.x) / den;
    if (u < 0 || u > 1 || t < 0 || t > 1) return false;
    intersection = p1 + d * t;
    return true;
}

}  // namespace Pellum::Utils
