#pragma once
// Plane geometry.
#include "platform/engine/Math.hpp"

namespace Pellum::Utils {

class Math2D {
public:
    Math2D() = delete;

    // Whether the segments p1–p2 and p3–p4 cross; `intersection` is the crossing point, or zero when
    // they do not cross (parallel segments never do).
    static bool LineSegmentsIntersection(Engine::Vec2 p1, Engine::Vec2 p2, Engine::Vec2 p3, Engine::Vec2 p4,
                                         Engine::Vec2& intersection);
};

}  // namespace Pellum::Utils
