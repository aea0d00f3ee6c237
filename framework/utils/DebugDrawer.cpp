/*
 * Turns boxes, casts, arrows and paths into debug lines. The Drawing templates work out the
 * segments and hand each one to the callback from TimedLine, which adds it with a fixed colour and
 * time. Overloads funnel into one another, so raw box values become a Box first and scene objects
 * become two positions. Nothing is stored here between calls.
 */
#include "framework/utils/DebugDrawer.hpp"

#include "framework/utils/SphericalHelper.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/render/DebugLines.hpp"

namespace Pellum::Utils {

namespace {
// The callback holds a reference to the DebugLines current when it was made, so use it at once
// rather than keeping it.
auto TimedLine(Engine::Color color, float time) {
    return [&lines = Render::DebugLines::Current(), color, time](Engine::Vec3 start, Engine::Vec3 end) {
        lines.AddLine(start, end, color, time);
    };
}
}  // namespace

void DebugDrawer::DrawBox(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation,
                          Engine::Color color) {
    DrawBox(Box(origin, halfExtents, orientation), color);
}

void DebugDrawer::DrawBox(const Box& box, Engine::Color color) {
    Drawing::Box(box, TimedLine(color, 0));
}

void DebugDrawer::DrawBoxCastBox(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation,
                                 Engine::Vec3 direction, float distance, Engine::Color color) {
    Drawing::BoxCastBox(origin, halfExtents, orientation, direction, distance, TimedLine(color, 0));
}

// Draws only the box at the hit, not the sweep. The direction is normalised on the way, so its
// length does not matter.
void DebugDrawer::DrawBoxCastOnHit(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation,
                                   Engine::Vec3 direction, float hitInfoDistance, Engine::Color color) {
    DrawBox(CastCenterOnCollision(origin, direction, hitInfoDistance), halfExtents, orientation, color);
}

void DebugDrawer::DrawArrow(Engine::Vec3 pos, Engine::Vec3 direction, float arrowHeadLength,
                            float arrowHeadAngle) {
    // The ray is as long as `direction` itself, while the head keeps its own length.
    TimedLine(White, 0)(pos, pos + direction);
    DrawArrowHeadUtil(pos + direction, direction, arrowHeadLength, arrowHeadAngle);
}

void DebugDrawer::DrawCurvedLine(std::span<const Engine::Vec3> points, float time) {
    Drawing::CurvedLine(points, TimedLine(Red, time));
}

void DebugDrawer::DrawSphericalDoubleSideArrow(Engine::Vec3 point1, Engine::Vec3 point2, float time,
                                               float resolution) {
    const std::vector<Engine::Vec3> path = SphericalHelper::CalculatePath(point1, point2, resolution);
    DrawCurvedLine(path, time);
    // The heads need two points at least, since each takes its direction from an end and its
    // neighbour.
    const std::size_t last = path.size() - 1;  // a path always has both ends
    // End minus neighbour points outward, away from the path.
    DrawArrowHeadUtil(path[0], path[0] - path[1], ArrowHeadLength, ArrowHeadAngle, Red, time);
    DrawArrowHeadUtil(path[last], path[last] - path[last - 1], ArrowHeadLength, ArrowHeadAngle, Red, time);
}

void DebugDrawer::DrawSphericalDoubleSideArrow(const Engine::GameObject& point1,
                                               const Engine::GameObject& point2, float resolution) {
    DrawSphericalDoubleSideArrow(point1.GetTransform().GetPosition(), point2.GetTransform().GetPosition(), 0,
                                 resolution);
}

void DebugDrawer::DrawArrowHeadUtil(Engine::Vec3 position, Engine::Vec3 direction, float length, float angle,
                                    Engine::Color color, float time) {
    Drawing::ArrowHead(position, direction, length, angle, 0, TimedLine(color, time));
}

}  // namespace Pellum::Utils
