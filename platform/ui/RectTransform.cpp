/*
 * Places rectangles within their parent's rectangle by anchors, pivot and size delta. The local
 * position is what is stored, and the anchored position is worked out from it on demand. The
 * rectangle itself is cached, so the anchor, pivot and size setters go through ChangeLayout to
 * refresh it. A rectangle that changes passes its old and new values to its children, which shift
 * and resize in turn.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/engine/Layers.hpp"

namespace UI {

RectTransform::RectTransform(Engine::GameObject& owner)
    : Transform(owner), knownParent(GetParent()), rect(RectIn(GetParentRect())) {
    // Children that were rectangles before their parent became one were laid out in an empty rectangle.
    NotifyChildren(Rect{}, rect);
}

Rect RectTransform::GetParentRect() const {
    // A missing parent, or one that is no rectangle, counts as an empty rectangle.
    const auto* parent = dynamic_cast<const RectTransform*>(GetParent());
    return parent ? parent->GetRect() : Rect{};
}

Vec2 RectTransform::AnchorReferenceIn(const Rect& parentRect) const {
    // The pivot picks the point between the anchors: 0.25 to 0.75 with pivot 0.5 gives 0.5, which
    // is 100 from the left edge of a parent 200 wide.
    const Vec2 anchor = anchorMin + (anchorMax - anchorMin) * pivot;
    return parentRect.GetMin() + parentRect.GetSize() * anchor;
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    // Anchors 0 and 1 in a parent 200 wide with a size delta of -20 give 180; equal anchors leave
    // the size delta alone.
    const Vec2 size = (anchorMax - anchorMin) * parentRect.GetSize() + sizeDelta;
    // The pivot is the local origin: width 180 with pivot 0.5 puts the left edge at -90.
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::GetAnchoredPosition() const {
    return Vec2(GetLocalPosition()) - AnchorReferenceIn(GetParentRect());
}

void RectTransform::MoveLocalXY(Vec2 xy) {
    const Vec3& local = GetLocalPosition();
    if (local.x == xy.x && local.y == xy.y) return;
    SetLocalPosition(Vec3(xy, local.z));
}

void RectTransform::SetAnchoredPosition(Vec2 value) {
    MoveLocalXY(AnchorReferenceIn(GetParentRect()) + value);
}

template <class Change>
void RectTransform::ChangeLayout(Change change) {
    const Rect parentRect = GetParentRect();
    // Taken before the change, so that the anchored position survives it and the local position
    // gives way.
    const Vec2 anchored = Vec2(GetLocalPosition()) - AnchorReferenceIn(parentRect);
    const Rect before = rect;
    change();
    rect = RectIn(parentRect);
    MoveLocalXY(AnchorReferenceIn(parentRect) + anchored);
    // A new pivot matters to children even at the same size: going from 0 to 0.5 at width 100
    // moves the left edge from 0 to -50.
    NotifyChildren(before, rect);
}

void RectTransform::SetAnchorMin(Vec2 value) {
    ChangeLayout([&] { anchorMin = value; });
}

void RectTransform::SetAnchorMax(Vec2 value) {
    ChangeLayout([&] { anchorMax = value; });
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    ChangeLayout([&] {
        anchorMin = min;
        anchorMax = max;
    });
}

void RectTransform::SetPivot(Vec2 value) {
    ChangeLayout([&] { pivot = value; });
}

void RectTransform::SetSizeDelta(Vec2 value) {
    if (value == sizeDelta) return;
    ChangeLayout([&] { sizeDelta = value; });
}

void RectTransform::OnParentRectChanged(const Rect& before, const Rect& after) {
    // Moving by the difference keeps the anchored position: if the parent's right edge goes from
    // 100 to 150, a child anchored there moves by 50.
    const Vec2 shift = AnchorReferenceIn(after) - AnchorReferenceIn(before);
    if (shift != Vec2(0)) MoveLocalXY(Vec2(GetLocalPosition()) + shift);
    const Rect ownBefore = rect;
    rect = RectIn(after);
    NotifyChildren(ownBefore, rect);
}

void RectTransform::NotifyChildren(const Rect& before, const Rect& after) {
    // Ends the walk down at a rectangle that did not change, such as one with equal anchors under
    // a resized parent.
    if (before == after) return;
    const int count = GetChildCount();
    for (int i = 0; i < count; ++i) {
        // A plain child is skipped with all below it, since a rectangle under it has no parent
        // rectangle to follow.
        if (auto* child = dynamic_cast<RectTransform*>(GetChild(i)))
            child->OnParentRectChanged(before, after);
    }
}

void RectTransform::OnParentChanged() {
    // A reparent keeps the world placement; the anchored position simply reads anew. A rectangle
    // stretched by its anchors may change size with the new parent, and its children follow that.
    const Engine::Transform* parent = GetParent();
    // Under the same parent there is nothing to redo, as changes of its rectangle arrive through
    // OnParentRectChanged.
    if (parent == knownParent) return;
    knownParent = parent;
    const Rect before = rect;
    rect = RectIn(GetParentRect());
    NotifyChildren(before, rect);
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    const Vec2 min = rect.GetMin();
    const Vec2 max = rect.GetMax();
    // The corners go round the rectangle from the minimum one, by way of minimum x and maximum y.
    return {Vec3(min.x, min.y, 0), Vec3(min.x, max.y, 0), Vec3(max.x, max.y, 0), Vec3(max.x, min.y, 0)};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vec3, 4> corners = GetLocalCorners();
    const Engine::Mat4 toWorld = GetLocalToWorldMatrix();
    // The fourth component of 1 makes the matrix's translation count.
    for (Vec3& corner : corners) corner = Vec3(toWorld * Engine::Vec4(corner, 1));
    return corners;
}

Engine::GameObject& CreateUIObject(std::string name, Engine::GameObject* parent) {
    Engine::GameObject& object = Engine::GameObject::Build(std::move(name), parent);
    // The rectangle and the layer are set before FinishBuild, so the finished object already has
    // both.
    object.UseTransform<RectTransform>();
    object.SetLayer(Engine::Layers::NameToLayer("UI"));
    object.FinishBuild();
    return object;
}

}  // namespace UI
