/*
 * Switches a rectangle between two sets of anchors and anchored position as the screen's
 * proportions change. OnCreate has to store the upright set before the first Follow, which may
 * overwrite it on the rectangle.
 */
#include "framework/ui/LandscapeRect.hpp"

#include "platform/engine/Input.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Pellum::UI {

void LandscapeRect::OnCreate() {
    Core::Base::OnCreate();
    const ::UI::RectTransform& rect = GetRectTransform();
    upright = {rect.GetAnchorMin(), rect.GetAnchorMax(), rect.GetAnchoredPosition()};
}

void LandscapeRect::OnEnable() {
    Follow();
}

void LandscapeRect::Update() {
    Follow();
}

void LandscapeRect::Follow() {
    const bool wide = Engine::Screen::width > Engine::Screen::height;
    // Writes only when the orientation flips, so between turns other code can move the rectangle.
    // A square screen counts as upright.
    if (wide == sideways) return;
    sideways = wide;
    const Placement place = wide ? Placement{anchorMin, anchorMax, anchoredPosition} : upright;
    ::UI::RectTransform& rect = GetRectTransform();
    rect.SetAnchorMin(place.anchorMin);
    rect.SetAnchorMax(place.anchorMax);
    rect.SetAnchoredPosition(place.anchoredPosition);
}

}  // namespace Pellum::UI
