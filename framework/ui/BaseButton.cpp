/*
 * Turns pointer events into press animations and clicks, and builds the tweens that move, scale
 * and colour the button's visual. The raycast flag of the button's own image is the single on/off
 * state: the pointer handlers test it and the show animations clear it until they finish. Shake
 * moves the button itself, while the other effects act on the target. Derived styles supply the
 * reset, press and release steps that are called from here.
 */
#include "framework/ui/BaseButton.hpp"

#include "platform/tween/Tweening.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Pellum::UI {

using Tweening::Ease;

::UI::Image* BaseButton::GetImage() {
    // Looked up on first use, so this also works before OnCreate has run.
    if (!cachedImage) cachedImage = GetGameObject().GetComponent<::UI::Image>();
    return cachedImage.Get();
}

bool BaseButton::IsInteractable() {
    ::UI::Image* image = GetImage();
    // A button without an image counts as not interactable, and SetIsInteractable cannot change
    // that.
    return image && image->raycastTarget;
}

void BaseButton::SetIsInteractable(bool isInteractable) {
    if (::UI::Image* image = GetImage()) image->raycastTarget = isInteractable;
}

void BaseButton::OnCreate() {
    SetIsInteractable(true);
    // A target that is the hit area itself keeps its hits, or the button could never be pressed.
    if (target && target.Get() != GetImage()) target->raycastTarget = false;
}

void BaseButton::OnEnable() {
    // Runs on each enabling, so a button disabled in the middle of a press does not come back
    // looking pressed.
    ResetButton();
}

// The hit area may be switched off while a press is under way, or a child graphic may still route
// the pointer here: the button checks for itself.
void BaseButton::OnPointerClick(const ::UI::PointerEventData&) {
    if (IsInteractable()) onClick.Invoke();
}
void BaseButton::OnPointerDown(const ::UI::PointerEventData&) {
    if (IsInteractable()) AnimatePress();
}
void BaseButton::OnPointerUp(const ::UI::PointerEventData&) {
    if (IsInteractable()) AnimateUnpress();
}

void BaseButton::Shake() {
    // The first shake records the rest position here, before any of its own moves; later shakes
    // get that same value even when they interrupt one another.
    const float x0 = shakeCachedValue.GetValue();
    // Completing an interrupted shake snaps it back to the rest position first, so it never drifts.
    KillSequence(ShakeSequenceID, true);
    // With a rest x of 100 the button goes to 80, 120, 80 and back to 100, in 0.3 seconds
    // altogether.
    Sequence({MoveAnchoredX(x0 - 20, 0.05f).SetEase(Ease::InSine),
              MoveAnchoredX(x0 + 20, 0.1f).SetEase(Ease::InSine),
              MoveAnchoredX(x0 - 20, 0.1f).SetEase(Ease::InSine),
              MoveAnchoredX(x0, 0.05f).SetEase(Ease::InSine)})
        .SetId(ShakeSequenceID);
}

void BaseButton::Pulse(float scale, float scaleTime) {
    KillSequence(PulseSequenceID, false);
    // One cycle takes twice scaleTime: with 1.1 and 0.5 the target reaches 1.1 after half a second
    // and is back at 1 after a full one.
    Sequence({ScaleTarget(scale, scaleTime).SetEase(Ease::InOutSine),
              ScaleTarget(1, scaleTime).SetEase(Ease::InOutSine)})
        .SetId(PulseSequenceID)
        .SetLoops(-1);
}

void BaseButton::AnimateFadeShow(float delay, float showTime) {
    ShowAnimationUtil([this] { target->SetAlpha(0); }, FadeTarget(1, showTime).SetEase(Ease::InSine), delay);
}

void BaseButton::AnimateScaleShow(float delay, float showTime, Tweening::Ease ease) {
    ShowAnimationUtil([this] { SetTargetScale(0); }, ScaleTarget(1, showTime).SetEase(ease), delay);
}

void BaseButton::ShowAnimationUtil(const std::function<void()>& preAction, Tween tween, float delay) {
    // Running sequences go first, so none can write to the target once preAction has hidden it.
    // This also drops the OnFinish of an earlier show, which would otherwise switch the hit area
    // on in the middle of this one.
    KillSequences(false);
    SetIsInteractable(false);
    preAction();
    Sequence({Delay(delay), tween, OnFinish([this] { SetIsInteractable(true); })});
}

// Needs a target, as do the other tween helpers. The callbacks hold a raw pointer into it, which
// is why each tween is bound to the target's lifetime.
Core::Base::Tween BaseButton::ScaleTarget(float endValue, float duration) {
    Engine::Transform* t = &target->GetTransform();
    return Tweening::To<Vec3>([t] { return t->GetLocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); },
                              Vec3(endValue), duration)
        .SetTarget(target->GetLifetime());
}

Core::Base::Tween BaseButton::MoveTarget(Vec2 endValue, float duration) {
    ::UI::RectTransform* r = &target->GetRectTransform();
    return Tweening::To<Vec2>([r] { return r->GetAnchoredPosition(); },
                              [r](Vec2 v) { r->SetAnchoredPosition(v); }, endValue, duration)
        .SetTarget(target->GetLifetime());
}

Core::Base::Tween BaseButton::ColorTarget(Engine::Color endValue, float duration) {
    ::UI::Graphic* graphic = target.Get();
    // Writes alpha along with the colour, so running this beside FadeTarget makes the two compete
    // for the alpha.
    return Tweening::To<Engine::Color>([graphic] { return graphic->GetColor(); },
                                       [graphic](Engine::Color c) { graphic->SetColor(c); }, endValue,
                                       duration)
        .SetTarget(target->GetLifetime());
}

Core::Base::Tween BaseButton::FadeTarget(float endValue, float duration) {
    ::UI::Graphic* graphic = target.Get();
    return Tweening::To<float>([graphic] { return graphic->GetAlpha(); },
                               [graphic](float a) { graphic->SetAlpha(a); }, endValue, duration)
        .SetTarget(target->GetLifetime());
}

void BaseButton::SetTargetScale(float scale) {
    target->GetTransform().SetLocalScale(Vec3(scale));
}

}  // namespace Pellum::UI
