#pragma once
// Draws boxes, box casts, arrows and curved paths with the engine's timed debug lines.
#include <span>

#include "framework/utils/DrawingShapes.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"

namespace Pellum::Utils {

class DebugDrawer {
public:
    using Box = DrawingBox;

    DebugDrawer() = delete;

    static constexpr Engine::Color White{1, 1, 1, 1};
    static constexpr Engine::Color Red{1, 0, 0, 1};
    static constexpr float ArrowHeadLength = 0.25f;
    static constexpr float ArrowHeadAngle = 20;

    // Lines without a time are visible for the frame they are drawn in.
    static void DrawBox(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation,
                        Engine::Color color);
    static void DrawBox(const Box& box, Engine::Color color);
    static void DrawBoxCastBox(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation,
                               Engine::Vec3 direction, float distance, Engine::Color color);
    static void DrawBoxCastOnHit(Engine::Vec3 origin, Engine::Vec3 halfExtents, Engine::Quat orientation,
                                 Engine::Vec3 direction, float hitInfoDistance, Engine::Color color);
    static Engine::Vec3 CastCenterOnCollision(Engine::Vec3 origin, Engine::Vec3 direction,
                                              float hitInfoDistance) {
        return Drawing::CastCenterOnCollision(origin, direction, hitInfoDistance);
    }
    static Engine::Vec3 RotatePointAroundPivot(Engine::Vec3 point, Engine::Vec3 pivot,
                                               Engine::Quat rotation) {
        return Drawing::RotatePointAroundPivot(point, pivot, rotation);
    }
    // A white ray from `pos` along `direction` with a head at its end.
    static void DrawArrow(Engine::Vec3 pos, Engine::Vec3 direction, float arrowHeadLength = ArrowHeadLength,
                          float arrowHeadAngle = ArrowHeadAngle);
    // Red lines between consecutive points, visible for `time` seconds.
    static void DrawCurvedLine(std::span<const Engine::Vec3> points, float time);
    // The great-circle path between the points as a red curved line with a head at each end.
    static void DrawSphericalDoubleSideArrow(Engine::Vec3 point1, Engine::Vec3 point2, float time,
                                             float resolution);
    // Between the nodes' world positions, for the frame it is drawn in (call it every frame).
    static void DrawSphericalDoubleSideArrow(const Engine::GameObject& point1,
                                             const Engine::GameObject& point2, float resolution);

    static void DrawArrowHeadUtil(Engine::Vec3 position, Engine::Vec3 direction, float length, float angle,
                                  Engine::Color color = White, float time = 0);
};

}  // namespace Pellum::Utils
