#pragma once
// Ear clipping of one simple polygon outline into triangles, for the 2-D polygon collider.
#include <array>
#include <vector>

#include "platform/engine/Math.hpp"

namespace Physics::Detail {

// Appends the triangles of `outline` (either winding, no self-crossing) as index triples into it.
// Collinear and repeated points yield no triangle.
void Triangulate(const std::vector<Engine::Vec2>& outline, std::vector<std::array<int, 3>>& out);

}  // namespace Physics::Detail
