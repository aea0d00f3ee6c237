/*
 * Answers layout size queries by asking an object's enabled layout components and keeping a single
 * winning value for the property, or 0 when none has an opinion.
 */
#include "platform/ui/LayoutElement.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"

namespace UI {
namespace {

template <class Property>
float GetLayoutProperty(const RectTransform& rect, Property property) {
    float value = 0;
    // Starts below the default priority of 0, so default elements can win; one with a priority
    // under -1 is passed over.
    int priority = -1;
    for (const auto& component : rect.GetGameObject().GetAllComponents()) {
        if (component->IsDestroyRequested() || !component->IsActiveAndEnabled()) continue;
        const auto* element = dynamic_cast<const ILayoutElement*>(component.get());
        if (!element) continue;
        const float candidate = property(*element);
        const int candidatePriority = element->GetLayoutPriority();
        // A negative value leaves the priority alone too, so a LayoutElement with just its width
        // set does not hide an image's height.
        if (candidate < 0 || candidatePriority < priority) continue;
        // 50 at priority 0 followed by 30 at priority 1 gives 30; a further 40 at priority 1 gives
        // 40.
        if (candidatePriority > priority || candidate > value) value = candidate;
        priority = candidatePriority;
    }
    return value;
}

}  // namespace

float LayoutUtility::GetMinWidth(const RectTransform& rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.GetMinWidth(); });
}

float LayoutUtility::GetMinHeight(const RectTransform& rect) {
    return GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.GetMinHeight(); });
}

float LayoutUtility::GetPreferredWidth(const RectTransform& rect) {
    // The two values may come from different components: a minimum of 80 and a preference of 50
    // give 80.
    return std::max(GetMinWidth(rect),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.GetPreferredWidth(); }));
}

float LayoutUtility::GetPreferredHeight(const RectTransform& rect) {
    return std::max(GetMinHeight(rect),
                    GetLayoutProperty(rect, [](const ILayoutElement& e) { return e.GetPreferredHeight(); }));
}

}  // namespace UI
