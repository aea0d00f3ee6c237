/*
 * Turns box, box-cast, arrow and curve requests into line segments by handing the shared Drawing
 * shapes a callback that adds gizmo lines to the current Render::DebugLines. The overloads and
 * composite shapes reduce to a few basic calls: a box cast on hit becomes a box at the cast's
 * centre, and both kinds of arrow finish in the arrow-head helper. Points bypass the callback and
 * are added as spheres, while the text calls do nothing.
 */
#include "framework/utils/GizmosDrawer.hpp"

#include "framework/utils/SphericalHelper.hpp"
#include "platform/engine/Transform.hpp"
#include "platform/render/DebugLines.hpp"

namespace Pellum::Utils {

namespace {
// The callback holds a reference to the collector that was current when it was made, so each draw
// asks for a fresh callback instead of keeping one.
auto GizmoLine() {
    return [&lines = Render::DebugLines::Current()](Engine::Vec3 start, Engine::Vec3 end) {
        lines.AddGizmoLine(start, end);
    };
}
}  // namespace

void GizmosDrawer::DrawBox(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation) {
    DrawBox(Box(origin, halfExtents, orientation));
}

void GizmosDrawer::DrawBox(const Box& box) {
    Drawing::Box(box, GizmoLine());
}

void GizmosDrawer::DrawBoxCastBox(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation,
                                  Engine::Vec3 direction, float distance) {
    Drawing::BoxCastBox(origin, halfExtents, orientation, direction, distance, GizmoLine());
}

void GizmosDrawer::DrawBoxCastOnHit(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation,
                                    Engine::Vec3 direction, float hitInfoDistance) {
    // Only the centre moves along the cast; extents and orientation stay those of the cast box.
    DrawBox(Drawing::CastCenterOnCollision(origin, direction, hitInfoDistance), halfExtents, orientation);
}

void GizmosDrawer::DrawArrow(Engine::Vec3 pos, Engine::Vec3 direction, float arrowHeadLength,
                             float arrowHeadAngle) {
    // The direction also carries the length: from (0,0,0) with direction (0,0,2) the shaft ends,
    // and the head sits, at (0,0,2).
    GizmoLine()(pos, pos + direction);
    DrawArrowHeadUtil(pos + direction, direction, arrowHeadLength, arrowHeadAngle);
}

void GizmosDrawer::DrawCurvedLine(std::span<const Engine::Vec3> points) {
    Drawing::CurvedLine(points, GizmoLine());
}

void GizmosDrawer::DrawSphericalDoubleSideArrow(Engine::Vec3 point1, Engine::Vec3 point2, float resolution) {
    const std::vector<Engine::Vec3> path = SphericalHelper::CalculatePath(point1, point2, resolution);
    DrawCurvedLine(path);
    const std::size_t last = path.size() - 1;  // a path always has both ends
    // Each head points outward along its end segment: with three points last is 2, and the
    // directions are path[0] - path[1] and path[2] - path[1].
    DrawArrowHeadUtil(path[0], path[0] - path[1], ArrowHeadLength, ArrowHeadAngle);
    DrawArrowHeadUtil(path[last], path[last] - path[last - 1], ArrowHeadLength, ArrowHeadAngle);
}

void GizmosDrawer::DrawSphericalDoubleSideArrow(const Engine::GameObject& point1,
                                                const Engine::GameObject& point2, float resolution) {
    DrawSphericalDoubleSideArrow(point1.GetTransform().GetPosition(), point2.GetTransform().GetPosition(),
                                 resolution);
}

void GizmosDrawer::DrawPoints(std::span<const Engine::Vec3> points, float radius) {
    Render::DebugLines& lines = Render::DebugLines::Current();
    for (const Engine::Vec3& point : points) lines.AddGizmoSphere(point, radius);
}

void GizmosDrawer::DrawPoints(std::span<const Engine::Vec2> points, float radius) {
    Render::DebugLines& lines = Render::DebugLines::Current();
    for (const Engine::Vec2& point : points) lines.AddGizmoSphere({point, 0}, radius);
}

void GizmosDrawer::DrawText(Engine::Vec3, std::string_view, float) {}

void GizmosDrawer::DrawText(Engine::Vec3, std::string_view, float, Engine::Color) {}

void GizmosDrawer::DrawArrowHeadUtil(Engine::Vec3 position, Engine::Vec3 direction, float length,
                                     float angle) {
    Drawing::ArrowHead(position, direction, length, angle, ArrowHeadPitch, GizmoLine());
}

}  // namespace Pellum::Utils
