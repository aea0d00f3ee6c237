#pragma once
// Conversions between screen points and rectangles on a screen-overlay canvas. A screen point stands
// for the ray straight into the screen through it, so tilted or rotated rectangles convert correctly.
#include "platform/engine/Math.hpp"
#include "platform/ui/RectTransform.hpp"

namespace UI {

class RectTransformUtility {
public:
    // The point of the rectangle's plane under `screenPoint`, in the rectangle's local space (relative
    // to its pivot). False when the plane is seen edge-on or the rectangle is scaled to nothing.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPoint,
                                                   Vec2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint);
    // The same for a placement given as a local-to-world matrix.
    static bool ScreenPointToLocalPoint(const Engine::Mat4& toWorld, Vec2 screenPoint, Vec2& localPoint);
};

}  // namespace UI
