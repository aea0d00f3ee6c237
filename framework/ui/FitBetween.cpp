/*
 * Refits a text label in each late update from its preferred width and the edges of two optional
 * neighbours. OnCreate stores the authored x and scale, and LateUpdate works from those rather
 * than from its last result, so the label returns once there is room. Edges and positions are
 * compared in the parent's local space.
 */
#include "framework/ui/FitBetween.hpp"

#include <algorithm>
#include <limits>

#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Pellum::UI {
namespace {

constexpr float Unbounded = std::numeric_limits<float>::max();

// Starts inverted, so the first corner replaces both ends.
struct Extent {
    float min = Unbounded;
    float max = -Unbounded;
};

// The neighbour's extent along x in the local space of `space`; none for a hidden neighbour.
bool FindExtent(const Engine::GameObject* neighbour, const Engine::Transform& space, Extent& out) {
    if (!neighbour || !neighbour->IsActiveInHierarchy()) return false;
    const auto* rect = dynamic_cast<const ::UI::RectTransform*>(&neighbour->GetTransform());
    if (!rect) return false;
    const Engine::Mat4 toSpace = space.GetWorldToLocalMatrix();
    out = {};
    for (const Engine::Vec3& corner : rect->GetWorldCorners()) {
        const float x = (toSpace * Engine::Vec4(corner, 1)).x;
        out.min = std::min(out.min, x);
        out.max = std::max(out.max, x);
    }
    return true;
}

}  // namespace

void FitBetween::OnCreate() {
    text = GetGameObject().GetComponent<::UI::Text>();
    authoredX = GetAnchoredPositionX();
    authoredScale = GetScaleX();
}

void FitBetween::LateUpdate() {
    ::UI::Text* label = text.Get();
    ::UI::RectTransform& rect = GetRectTransform();
    const Engine::Transform* parent = rect.GetParent();
    if (!label || !parent) return;
    const float width = label->GetPreferredWidth();
    const Engine::Vec2 size = rect.GetSizeDelta();
    if (size.x != width) rect.SetSizeDelta({width, size.y});
    // An empty text keeps its place and scale, and the division by width below is never by zero.
    if (width <= 0) return;

    // A side without a neighbour stays open; with both open the gap overflows to infinity and the
    // clamp yields authoredScale.
    float gapMin = -Unbounded;
    float gapMax = Unbounded;
    Extent extent;
    if (FindExtent(left.Get(), *parent, extent)) gapMin = extent.max + spacing;
    if (FindExtent(right.Get(), *parent, extent)) gapMax = extent.min - spacing;

    // For a gap of 0..150, a width of 200 and an authored scale of 1, the scale is 0.75 and the
    // span 150; with a centred pivot both limits below then put the pivot at 75.
    const float scale = std::clamp((gapMax - gapMin) / width, 0.0f, authoredScale);
    const float span = width * scale;
    const float pivot = rect.GetPivot().x;
    // In the parent's space, where the pivot sits: the authored place, or the nearest one in the gap.
    const Engine::Vec2 anchored = rect.GetAnchoredPosition();
    const float current = rect.GetLocalPosition().x;
    // Anchored x and local x differ by a fixed offset while the anchors and the parent stay put,
    // so the authored place follows without reading the anchors.
    const float authored = current + authoredX - anchored.x;
    const float at = std::min(std::max(authored, gapMin + pivot * span), gapMax - (1 - pivot) * span);
    if (at != current) rect.SetAnchoredPosition({anchored.x + at - current, anchored.y});
    const Engine::Vec3 ownScale = rect.GetLocalScale();
    if (ownScale.x != scale) rect.SetLocalScale({scale, scale, ownScale.z});
}

}  // namespace Pellum::UI
