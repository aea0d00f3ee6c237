#pragma once
// The shapes both drawers draw, as lines handed to a line callback: boxes, box casts, curved lines
// and arrow heads. DebugDrawer hands them to timed debug lines, GizmosDrawer to gizmo lines.
#include <span>

#include "platform/engine/Math.hpp"

namespace Pellum::Utils {

// An oriented box given by its four front corners relative to its origin; the back corners are the
// negated opposite front corners.
class DrawingBox {
public:
    DrawingBox() = default;
    DrawingBox(Engine::Vec3 origin, Engine::Vec3 halfExtents);
    DrawingBox(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation);

    Engine::Vec3 localFrontTopLeft{0};
    Engine::Vec3 localFrontTopRight{0};
    Engine::Vec3 localFrontBottomLeft{0};
    Engine::Vec3 localFrontBottomRight{0};
    Engine::Vec3 origin{0};

    Engine::Vec3 GetLocalBackTopLeft() const { return -localFrontBottomRight; }
    Engine::Vec3 GetLocalBackTopRight() const { return -localFrontBottomLeft; }
    Engine::Vec3 GetLocalBackBottomLeft() const { return -localFrontTopRight; }
    Engine::Vec3 GetLocalBackBottomRight() const { return -localFrontTopLeft; }

    Engine::Vec3 GetFrontTopLeft() const { return origin + localFrontTopLeft; }
    Engine::Vec3 GetFrontTopRight() const { return origin + localFrontTopRight; }
    Engine::Vec3 GetFrontBottomLeft() const { return origin + localFrontBottomLeft; }
    Engine::Vec3 GetFrontBottomRight() const { return origin + localFrontBottomRight; }
    Engine::Vec3 GetBackTopLeft() const { return origin + GetLocalBackTopLeft(); }
    Engine::Vec3 GetBackTopRight() const { return origin + GetLocalBackTopRight(); }
    Engine::Vec3 GetBackBottomLeft() const { return origin + GetLocalBackBottomLeft(); }
    Engine::Vec3 GetBackBottomRight() const { return origin + GetLocalBackBottomRight(); }

    // Turns the front corners about the origin.
    void Rotate(Engine::Quat orientation);
};

namespace Drawing {

// pivot + rotation × (point − pivot).
inline Engine::Vec3 RotatePointAroundPivot(Engine::Vec3 point, Engine::Vec3 pivot, Engine::Quat rotation) {
    return pivot + rotation * (point - pivot);
}

// origin + normalised(direction) × distance; a cast without a direction stays at the origin.
inline Engine::Vec3 CastCenterOnCollision(Engine::Vec3 origin, Engine::Vec3 direction, float distance) {
    const float length = glm::length(direction);
    return length > 0 ? origin + direction / length * distance : origin;
}

// The twelve edges: the front face, the back face, then the four edges joining them.
template <class Line>
void Box(const DrawingBox& box, Line line) {
    line(box.GetFrontTopLeft(), box.GetFrontTopRight());
    line(box.GetFrontTopRight(), box.GetFrontBottomRight());
    line(box.GetFrontBottomRight(), box.GetFrontBottomLeft());
    line(box.GetFrontBottomLeft(), box.GetFrontTopLeft());
    line(box.GetBackTopLeft(), box.GetBackTopRight());
    line(box.GetBackTopRight(), box.GetBackBottomRight());
    line(box.GetBackBottomRight(), box.GetBackBottomLeft());
    line(box.GetBackBottomLeft(), box.GetBackTopLeft());
    line(box.GetFrontTopLeft(), box.GetBackTopLeft());
    line(box.GetFrontTopRight(), box.GetBackTopRight());
    line(box.GetFrontBottomRight(), box.GetBackBottomRight());
    line(box.GetFrontBottomLeft(), box.GetBackBottomLeft());
}

// The box at the origin, the box at the end of the cast, and the lines joining their corners.
template <class Line>
void BoxCastBox(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation,
                Engine::Vec3 direction, float distance, Line line) {
    const DrawingBox start(origin, halfExtents, orientation);
    const DrawingBox end(CastCenterOnCollision(origin, direction, distance), halfExtents, orientation);
    Box(start, line);
    Box(end, line);
    line(start.GetBackBottomLeft(), end.GetBackBottomLeft());
    line(start.GetBackBottomRight(), end.GetBackBottomRight());
    line(start.GetBackTopLeft(), end.GetBackTopLeft());
    line(start.GetBackTopRight(), end.GetBackTopRight());
    line(start.GetFrontTopLeft(), end.GetFrontTopLeft());
    line(start.GetFrontTopRight(), end.GetFrontTopRight());
    line(start.GetFrontBottomLeft(), end.GetFrontBottomLeft());
    line(start.GetFrontBottomRight(), end.GetFrontBottomRight());
}

// Lines between consecutive points; nothing for fewer than two.
template <class Line>
void CurvedLine(std::span<const Engine::Vec3> points, Line line) {
    for (std::size_t i = 1; i < points.size(); ++i) line(points[i - 1], points[i]);
}

// Two rays of `length` from `position`, turned back from `direction` by `angle` degrees either way
// about the up axis and pitched by `pitch` degrees up and down.
template <class Line>
void ArrowHead(Engine::Vec3 position, Engine::Vec3 direction, float length, float angle, float pitch,
               Line line) {
    const Engine::Quat look = Engine::Math::LookRotation(direction);
    const Engine::Vec3 right =
        look * Engine::Math::FromEuler({pitch, angle + 180, 0}) * Engine::Math::Forward;
    const Engine::Vec3 left =
        look * Engine::Math::FromEuler({-pitch, 180 - angle, 0}) * Engine::Math::Forward;
    line(position, position + right * length);
    line(position, position + left * length);
}

}  // namespace Drawing

}  // namespace Pellum::Utils
