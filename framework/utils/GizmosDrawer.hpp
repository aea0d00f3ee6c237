#pragma once
// Draws boxes, box casts, arrows, curved paths and points as gizmo lines, in the current gizmo colour
// (Render::DebugLines::SetGizmoColor), for the frame they are drawn in.
#include <span>
#include <string_view>

#include "framework/utils/DrawingShapes.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"

namespace Pellum::Utils {

class GizmosDrawer {
public:
    using Box = DrawingBox;

    GizmosDrawer() = delete;

    static constexpr float ArrowHeadLength = 0.25f;
    static constexpr float ArrowHeadAngle = 20;
    // The heads are also pitched up and down, so that they read from any side.
    static constexpr float ArrowHeadPitch = 50;

    static void DrawBox(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation);
    static void DrawBox(const Box& box);
    static void DrawBoxCastBox(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation,
                               Engine::Vec3 direction, float distance);
    static void DrawBoxCastOnHit(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation,
                                 Engine::Vec3 direction, float hitInfoDistance);
    static void DrawArrow(Engine::Vec3 pos, Engine::Vec3 direction, float arrowHeadLength = ArrowHeadLength,
                          float arrowHeadAngle = ArrowHeadAngle);
    static void DrawCurvedLine(std::span<const Engine::Vec3> points);
    static void DrawSphericalDoubleSideArrow(Engine::Vec3 point1, Engine::Vec3 point2, float resolution);
    static void DrawSphericalDoubleSideArrow(const Engine::GameObject& point1,
                                             const Engine::GameObject& point2, float resolution);
    // A solid sphere at every point; 2-D points lie at z = 0.
    static void DrawPoints(std::span<const Engine::Vec3> points, float radius);
    static void DrawPoints(std::span<const Engine::Vec2> points, float radius);
    // Labels need the editor's scene view; there is none in a built game, so they draw nothing.
    static void DrawText(Engine::Vec3 position, std::string_view text, float size);
    static void DrawText(Engine::Vec3 position, std::string_view text, float size, Engine::Color color);

    static void DrawArrowHeadUtil(Engine::Vec3 position, Engine::Vec3 direction, float length, float angle);
};

}  // namespace Pellum::Utils
