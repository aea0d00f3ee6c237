#pragma once
// A vertical scroll view. Drags over the view (or over anything inside it that takes no drag itself)
// move its content up and down; the content never leaves a gap at the view's top or bottom while it
// is taller than the view, and starts with its top in sight. The content's children that do not lie
// wholly inside the view are switched off, so that what the view cannot show is neither drawn nor hit.
#include "platform/engine/Component.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/RectTransform.hpp"

namespace UI {

class ScrollView : public Engine::Component, public IDragHandler {
public:
    // The rectangle that moves: a child of the view's object, set in the scene.
    Engine::Ref<Engine::GameObject> content;

    void LateUpdate() override;
    void OnDrag(const PointerEventData& eventData) override;

private:
    RectTransform* GetView();
    RectTransform* GetContent();
    // Moves the content by `delta` in the view's units, held inside the limits, and shows the children
    // the view holds.
    void Scroll(float delta);

    // What the content was when its children were last sorted out: a change of either sorts them again.
    Vec2 placedAt{0};
    Vec2 placedSize{-1};
};

}  // namespace UI
