#pragma once
// A screen rectangle: the transform of every user-interface object. Its rectangle is laid out inside
// the parent's rectangle by anchors (fractions of the parent), a pivot (fraction of itself), an
// anchored position (pivot relative to the anchor reference point) and a size delta (size beyond the
// anchors' span). Rotation and scale are the transform's own and apply about the pivot.
//
// The anchored values are the source of truth: when a parent's rectangle changes, the children's
// local positions follow so that their anchored positions stay put. Each rectangle keeps its own
// rectangle up to date as these changes pass down, so reading it is cheap.
#include <array>
#include <string>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Transform.hpp"

namespace UI {

using Engine::Vec2;
using Engine::Vec3;

struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 GetMin() const { return {x, y}; }
    Vec2 GetMax() const { return {x + width, y + height}; }
    Vec2 GetSize() const { return {width, height}; }
    Vec2 GetCenter() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Min edges inclusive, max edges exclusive, so that two touching rectangles never both contain a point.
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

class RectTransform : public Engine::Transform {
public:
    explicit RectTransform(Engine::GameObject& owner);

    Vec2 GetAnchorMin() const { return anchorMin; }
    Vec2 GetAnchorMax() const { return anchorMax; }
    Vec2 GetPivot() const { return pivot; }
    Vec2 GetSizeDelta() const { return sizeDelta; }
    Vec2 GetAnchoredPosition() const;

    void SetAnchorMin(Vec2 value);
    void SetAnchorMax(Vec2 value);
    void SetAnchors(Vec2 min, Vec2 max);
    // Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vec2 value);
    void SetSizeDelta(Vec2 value);
    void SetAnchoredPosition(Vec2 value);

    // The rectangle in local space, relative to the pivot.
    const Rect& GetRect() const { return rect; }
    Vec2 GetSize() const { return rect.GetSize(); }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetLocalCorners() const;
    // In world space: screen pixels on a screen-overlay canvas.
    std::array<Vec3, 4> GetWorldCorners() const;

    // The parent's rectangle; a parent that is no rectangle counts as an empty one at its origin.
    Rect GetParentRect() const;

protected:
    void OnParentChanged() override;

private:
    template <class Change>
    void ChangeLayout(Change change);
    // The parent's rectangle changed from `before` to `after`: follow it.
    void OnParentRectChanged(const Rect& before, const Rect& after);
    void NotifyChildren(const Rect& before, const Rect& after);
    Rect RectIn(const Rect& parentRect) const;
    Vec2 AnchorReferenceIn(const Rect& parentRect) const;
    void MoveLocalXY(Vec2 xy);

    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100, 100};
    // The parent it was laid out in, to notice a reparent.
    const Engine::Transform* knownParent = nullptr;
    Rect rect;
};

// A fresh active object with a screen rectangle, on the "UI" layer.
Engine::GameObject& CreateUIObject(std::string name, Engine::GameObject* parent = nullptr);

}  // namespace UI
