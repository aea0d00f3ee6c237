#include "framework/ui/VideoFollowFinger.hpp"

#include <cmath>

namespace Pellum::UI {

void ScaleFinger(Core::Base& finger, float time, float pressScale, float desiredScale, float desiredRotation,
                 std::function<void()> callback) {
    // With a pressed scale of 1 there is no way to go to measure against: take the whole time.
    const float span = std::abs(1 - pressScale);
    const float duration = span > 0 ? time * std::abs(finger.GetScaleX() - desiredScale) / span : time;
    finger.KillSequences(false);
    finger.Sequence({finger.Scale(desiredScale, duration).SetEase(Tweening::Ease::InSine)});
    Tweening::Sequence turn =
        finger.Sequence({finger.RotateLocalZ(desiredRotation, duration).SetEase(Tweening::Ease::InSine)});
    if (callback) turn.AppendCallback(std::move(callback));
}

// ---- IVideoFollowFinger ----

void IVideoFollowFinger::OnCreate() {
    Base::OnCreate();
    SetScale(GetHiddenScale());
}

void IVideoFollowFinger::Update() {
    const Engine::Vec2 mouse = Engine::Input::GetMousePosition();
    SetPosition({mouse.x, mouse.y, GetPositionZ()});
    if (Engine::Input::GetMouseButtonDown(0)) {
        OnPointerDown();
    } else if (Engine::Input::GetMouseButtonUp(0)) {
        OnPointerUp();
    } else if (toggleShowOnlyOnPressKeyCode != Engine::KeyCode::None &&
               Engine::Input::GetKeyDown(toggleShowOnlyOnPressKeyCode)) {
        showOnlyOnPress = !showOnlyOnPress;
    }
}

void IVideoFollowFinger::OnPointerDown() {
    SetScale(1.0f);
    AnimatePress();
}

void IVideoFollowFinger::OnPointerUp() {
    SetScale(GetHiddenScale());
    AnimateUnpress();
}

// ---- VideoFollowFingerImage ----

void VideoFollowFingerImage::AnimatePress() {
    if (image) image->SetSprite(pressedSprite);
}

void VideoFollowFingerImage::AnimateUnpress() {
    if (image) image->SetSprite(unpressedSprite);
}

// ---- VideoFollowFingerScale ----

void VideoFollowFingerScale::OnPointerDown() {
    if (GetScaleX() == 0) SetScale(1.0f);
    AnimatePress();
}

void VideoFollowFingerScale::AnimatePress() {
    ScaleFinger(scale, rotation, nullptr);
}

void VideoFollowFingerScale::AnimateUnpress() {
    // Hidden by scale rather than by deactivation: a deactivated finger would no longer follow the
    // pointer or see the next press, so it would never come back.
    ScaleFinger(1, 0, [this] {
        if (showOnlyOnPress) SetScale(0.0f);
    });
}

void VideoFollowFingerScale::ScaleFinger(float desiredScale, float desiredRotation,
                                         std::function<void()> callback) {
    UI::ScaleFinger(*this, time, scale, desiredScale, desiredRotation, std::move(callback));
}

}  // namespace Pellum::UI
