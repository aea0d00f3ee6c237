/*
 * Makes sure that a graphic's object has a RectTransform from creation on.
 */
#include "platform/ui/Graphic.hpp"

#include "platform/engine/GameObject.hpp"

namespace UI {

RectTransform& Graphic::GetRectTransform() const {
    return GetGameObject().UseTransform<RectTransform>();
}

void Graphic::OnCreate() {
    GetRectTransform();
}

}  // namespace UI
