/*
 * Gives each button style its rest look and its way into and out of the pressed look. Timed styles
 * hand one tween to RunPress, which keeps a single press sequence per button, while the image
 * style swaps sprites at once. The base button calls ResetButton on enabling and the animate
 * methods on pointer down and up.
 */
#include "framework/ui/ButtonStyles.hpp"

#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Pellum::UI {

namespace {
// Replaces the running press animation.
void RunPress(Core::Base& button, Core::Base::Tween tween) {
    // Killed without completing, so a quick release does not first jump the target to its fully
    // pressed state.
    button.KillSequence(PressSequenceID, false);
    button.Sequence({tween}).SetId(PressSequenceID);
}
}  // namespace

// ---- ButtonColor ----

void ButtonColor::OnCreate() {
    BaseButton::OnCreate();
    // Replaces any value assigned earlier: the target's own colour is what reset and release go
    // back to.
    normalColor = target->GetColor();
}
void ButtonColor::ResetButton() {
    SetTargetScale(1);
    target->SetColor(normalColor);
}
void ButtonColor::AnimatePress() {
    RunPress(*this, ColorTarget(pressedColor, 0.2f));
}
void ButtonColor::AnimateUnpress() {
    RunPress(*this, ColorTarget(normalColor, 0.2f));
}

// ---- ButtonImage ----

void ButtonImage::OnCreate() {
    BaseButton::OnCreate();
    ShowSprite(normalImage);
}
void ButtonImage::ResetButton() {
    ShowSprite(normalImage);
}
void ButtonImage::AnimatePress() {
    ShowSprite(pressedImage);
}
void ButtonImage::AnimateUnpress() {
    ShowSprite(normalImage);
}
void ButtonImage::ShowSprite(const std::string& sprite) {
    // A target that is empty or some other kind of graphic is left alone.
    if (auto* image = dynamic_cast<::UI::Image*>(target.Get())) image->SetSprite(sprite);
}

// ---- ButtonScale ----

void ButtonScale::ResetButton() {
    SetTargetScale(1);
}
void ButtonScale::AnimatePress() {
    RunPress(*this, ScaleTarget(0.8f, 0.1f));
}
void ButtonScale::AnimateUnpress() {
    RunPress(*this, ScaleTarget(1, 0.1f));
}

// ---- ButtonPress ----

void ButtonPress::ResetButton() {
    SetTargetScale(1);
    // The offset is the rest position and zero the pressed one: with (0, 8) a press moves the
    // target from (0, 8) to (0, 0) in 0.1 seconds.
    target->GetRectTransform().SetAnchoredPosition(offset);
}
void ButtonPress::AnimatePress() {
    RunPress(*this, MoveTarget(Vec2(0), 0.1f));
}
void ButtonPress::AnimateUnpress() {
    RunPress(*this, MoveTarget(offset, 0.1f));
}

// ---- InactiveButtonColor ----

void InactiveButtonColor::SetIsButtonActivated(bool isActivated) {
    isButtonActivated = isActivated;
    for (const StateDependableGraphic& entry : graphics) {
        if (entry.graphic) entry.graphic->SetColor(isActivated ? entry.activeColor : entry.inactiveColor);
    }
}

void InactiveButtonColor::ResetButton() {
    ButtonColor::ResetButton();
    // Must follow the base reset, which paints the target in normalColor; a target also listed in
    // graphics then ends in its state colour.
    SetIsButtonActivated(isButtonActivated);
}

}  // namespace Pellum::UI
