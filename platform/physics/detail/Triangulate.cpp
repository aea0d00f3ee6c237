#include "platform/physics/detail/Triangulate.hpp"

#include <cmath>

namespace Physics::Detail {
namespace {

constexpr float AreaEpsilon = 1e-9f;

float Cross(const Engine::Vec2& a, const Engine::Vec2& b, const Engine::Vec2& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

float SignedArea(const std::vector<Engine::Vec2>& outline) {
    float area = 0;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        area += outline[j].x * outline[i].y - outline[i].x * outline[j].y;
    }
    return area * 0.5f;
}

// Inside or on the edge of the counter-clockwise (after `winding`) triangle a, b, c.
bool Contains(const Engine::Vec2& a, const Engine::Vec2& b, const Engine::Vec2& c, const Engine::Vec2& p,
              float winding) {
    return Cross(a, b, p) * winding >= 0 && Cross(b, c, p) * winding >= 0 && Cross(c, a, p) * winding >= 0;
}

}  // namespace

void Triangulate(const std::vector<Engine::Vec2>& outline, std::vector<std::array<int, 3>>& out) {
    if (outline.size() < 3) return;
    const float winding = SignedArea(outline) >= 0 ? 1.0f : -1.0f;
    std::vector<int> left(outline.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);

    // Each pass around the outline either clips an ear or drops a flat corner; a pass that does
    // neither means the outline crosses itself, and what is left is given up.
    std::size_t failures = 0;
    std::size_t at = 0;
    while (left.size() >= 3 && failures < left.size()) {
        const std::size_t count = left.size();
        const int ia = left[(at + count - 1) % count];
        const int ib = left[at % count];
        const int ic = left[(at + 1) % count];
        const Engine::Vec2& a = outline[static_cast<std::size_t>(ia)];
        const Engine::Vec2& b = outline[static_cast<std::size_t>(ib)];
        const Engine::Vec2& c = outline[static_cast<std::size_t>(ic)];
        const float turn = Cross(a, b, c) * winding;
        bool clip = std::abs(turn) <= AreaEpsilon;  // a flat corner: drop it without a triangle
        if (!clip && turn > 0) {
            clip = true;
            for (int other : left) {
                if (other == ia || other == ib || other == ic) continue;
                if (Contains(a, b, c, outline[static_cast<std::size_t>(other)], winding)) {
                    clip = false;
                    break;
                }
            }
            if (clip) out.push_back({ia, ib, ic});
        }
        if (clip) {
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(at % count));
            failures = 0;
        } else {
            ++at;
            ++failures;
        }
        if (!left.empty()) at %= left.size();
    }
}

}  // namespace Physics::Detail
