#include "platform/ui/RectTransformUtility.hpp"

#include <cmath>

namespace UI {

bool RectTransformUtility::ScreenPointToLocalPoint(const Engine::Mat4& toWorld, Vec2 screenPoint,
                                                   Vec2& localPoint) {
    // The rectangle's plane is origin + a·xAxis + b·yAxis; the ray through the screen point runs along
    // z, so only the x and y rows matter: a 2 × 2 solve. Depth and z scale never get in the way.
    const Vec2 origin(toWorld[3]);
    const Vec2 xAxis(toWorld[0]);
    const Vec2 yAxis(toWorld[1]);
    const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    constexpr float Degenerate = 1e-12f;
    if (std::abs(determinant) < Degenerate) return false;
    const Vec2 offset = screenPoint - origin;
    localPoint =
        Vec2(offset.x * yAxis.y - yAxis.x * offset.y, xAxis.x * offset.y - offset.x * xAxis.y) / determinant;
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                              Vec2& localPoint) {
    return ScreenPointToLocalPoint(rect.GetLocalToWorldMatrix(), screenPoint, localPoint);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, local) && rect.GetRect().Contains(local);
}

}  // namespace UI
