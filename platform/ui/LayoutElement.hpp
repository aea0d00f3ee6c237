#pragma once
// Layout sizes. Components that know how big they like to be (labels, images, layout elements)
// implement ILayoutElement; LayoutUtility asks every such component on an object. Among them the
// highest layout priority wins, and within it the largest value; negative values mean "no opinion".
#include "platform/engine/Component.hpp"
#include "platform/ui/RectTransform.hpp"

namespace UI {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float GetMinWidth() const = 0;
    virtual float GetPreferredWidth() const = 0;
    virtual float GetMinHeight() const = 0;
    virtual float GetPreferredHeight() const = 0;
    virtual int GetLayoutPriority() const { return 0; }
};

// Sizes set by hand, overriding those of the object's graphics (priority 1).
class LayoutElement : public Engine::Component, public ILayoutElement {
public:
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    int layoutPriority = 1;

    float GetMinWidth() const override { return minWidth; }
    float GetPreferredWidth() const override { return preferredWidth; }
    float GetMinHeight() const override { return minHeight; }
    float GetPreferredHeight() const override { return preferredHeight; }
    int GetLayoutPriority() const override { return layoutPriority; }
};

class LayoutUtility {
public:
    static float GetMinWidth(const RectTransform& rect);
    static float GetMinHeight(const RectTransform& rect);
    // Never below the minimum size.
    static float GetPreferredWidth(const RectTransform& rect);
    static float GetPreferredHeight(const RectTransform& rect);
};

}  // namespace UI
