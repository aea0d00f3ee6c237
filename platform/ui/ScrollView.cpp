/*
 * Scrolls content vertically inside a view and switches its children on or off by whether they
 * fit. Drags and outside changes to the content both end in Scroll, which limits the move, applies
 * it, sorts the children and records the placement. LateUpdate compares against that record, so
 * Scroll's own moves do not trigger another pass.
 */
#include "platform/ui/ScrollView.hpp"

#include <algorithm>

#include "platform/ui/RectTransformUtility.hpp"

namespace UI {
namespace {

struct Span {
    float bottom;
    float top;
};

// Takes the extremes of all four corners, because under rotation or a negative scale the first
// corner need not be the lowest.
Span WorldSpan(const RectTransform& rect) {
    const auto corners = rect.GetWorldCorners();
    Span span{corners[0].y, corners[0].y};
    for (const Vec3& corner : corners) {
        span.bottom = std::min(span.bottom, corner.y);
        span.top = std::max(span.top, corner.y);
    }
    return span;
}

}  // namespace

RectTransform* ScrollView::GetView() {
    return dynamic_cast<RectTransform*>(&GetGameObject().GetTransform());
}

RectTransform* ScrollView::GetContent() {
    Engine::GameObject* object = content.Get();
    return object ? dynamic_cast<RectTransform*>(&object->GetTransform()) : nullptr;
}

void ScrollView::LateUpdate() {
    const RectTransform* moving = GetContent();
    if (!moving) return;
    if (moving->GetAnchoredPosition() == placedAt && moving->GetSizeDelta() == placedSize) return;
    // A zero move still applies the limits and sorts the children. If Scroll returns early the
    // record stays old, so this is tried again on the next call.
    Scroll(0);
}

void ScrollView::OnDrag(const PointerEventData& eventData) {
    RectTransform* view = GetView();
    Vec2 now{0};
    Vec2 before{0};
    if (!view || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position, now) ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position - eventData.delta,
                                                                  before))
        return;
    // Both points are in the view's local space, so the difference is already in the view's units
    // whatever its scale.
    Scroll(now.y - before.y);
}

void ScrollView::Scroll(float delta) {
    RectTransform* view = GetView();
    RectTransform* moving = GetContent();
    if (!view || !moving || view->GetSize().y <= 0) return;
    const Span viewSpan = WorldSpan(*view);
    const Span contentSpan = WorldSpan(*moving);
    // World units per unit of the view, for the limits found in world space.
    const float scale = (viewSpan.top - viewSpan.bottom) / view->GetSize().y;
    if (scale <= 0) return;
    const float contentTop = contentSpan.top / scale + delta;
    const float contentBottom = contentSpan.bottom / scale + delta;
    const float viewTop = viewSpan.top / scale;
    const float viewBottom = viewSpan.bottom / scale;
    // Content too short to scroll keeps its top at the view's top.
    if (contentTop - contentBottom <= viewTop - viewBottom || contentTop < viewTop) {
        delta += viewTop - contentTop;
    } else if (contentBottom > viewBottom) {
        delta += viewBottom - contentBottom;
    }
    moving->SetAnchoredPosition(moving->GetAnchoredPosition() + Vec2(0, delta));

    const float slack = 0.01f * scale;
    // Runs after the move, so the children's corners are the new ones. The slack, a hundredth of a
    // view unit, keeps rounding from hiding a child that sits exactly on an edge.
    for (const auto& child : moving->GetGameObject().GetChildren()) {
        const auto* rect = dynamic_cast<const RectTransform*>(&child->GetTransform());
        if (!rect) continue;
        const Span span = WorldSpan(*rect);
        child->SetActive(span.bottom >= viewSpan.bottom - slack && span.top <= viewSpan.top + slack);
    }
    placedAt = moving->GetAnchoredPosition();
    placedSize = moving->GetSizeDelta();
}

}  // namespace UI
