/*
 * Shows a switch's state and changes it on click. Enabling jumps straight to the look of the
 * current state, while a click first lets the subclass change its model and then animates to
 * whatever state the model reports.
 */
#include "framework/ui/ToogleButtons.hpp"

#include "platform/ui/Image.hpp"

namespace Pellum::UI {

// ---- BaseToogleButton ----

::UI::Image* BaseToogleButton::GetImage() {
    if (!cachedImage) cachedImage = GetGameObject().GetComponent<::UI::Image>();
    return cachedImage.Get();
}

void BaseToogleButton::OnCreate() {
    if (::UI::Image* hitArea = GetImage()) hitArea->raycastTarget = true;
}

void BaseToogleButton::OnEnable() {
    if (IsToogleOn()) {
        AnimateToogleOnForce();
    } else {
        AnimateToogleOffForce();
    }
}

void BaseToogleButton::OnPointerClick(const ::UI::PointerEventData&) {
    OnToogle();
    // Asked again after OnToogle rather than assumed flipped, so a model that kept its state gets
    // the matching look.
    if (IsToogleOn()) {
        AnimateToogleOn();
    } else {
        AnimateToogleOff();
    }
}

// ---- ImageToogleButton ----

void ImageToogleButton::ShowSprite(const std::string& sprite) {
    if (image) image->SetSprite(sprite);
}

// ---- SimpleToogleButton ----

void SimpleToogleButton::Force(Engine::Color kobColor, Vec2 kobPosition, Engine::Color holderColor) {
    // Running tweens are stopped first, or they would go on overwriting the values set here.
    kob->KillSequences(false);
    kob->SetColor(kobColor);
    kob->SetAnchoredPosition(kobPosition);
    holder->KillSequences(false);
    holder->SetColor(holderColor);
}

void SimpleToogleButton::Animate(Engine::Color kobColor, Vec2 kobPosition, Engine::Color holderColor) {
    kob->KillSequences(false);
    // Colour and movement are separate sequences so that they run side by side.
    kob->Sequence({kob->Color(kobColor, AnimationTime).SetEase(AnimationEase)});
    kob->Sequence({kob->MoveAnchored(kobPosition, AnimationTime).SetEase(AnimationEase)});
    holder->KillSequences(false);
    holder->Sequence({holder->Color(holderColor, AnimationTime).SetEase(AnimationEase)});
}

}  // namespace Pellum::UI
