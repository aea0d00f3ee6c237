/*
 * Prepares a hidden background and stamp when showing starts and reveals them once it has
 * finished. The background's fade is remembered in between, as the target of its tween. Events
 * drive the hiding and, for VideoSuccess, the showing.
 */
#include "framework/ui/VideoStamp.hpp"

#include "framework/core/Events.hpp"

namespace Pellum::UI {

namespace {
constexpr float BackgroundFadeTime = 0.3f;
constexpr float StampDelay = 0.2f;
constexpr float StampScaleTime = 0.3f;
}  // namespace

void VideoStamp::Subscribe() {
    CanvasElement::Subscribe();
    subscriptions.Add(Events::AfterGenerationReset, this, &CanvasElement::Hide);
}

void VideoStamp::OnCreate() {
    CanvasElement::OnCreate();
    if (background) backgroundFade = background->GetFade();
}

void VideoStamp::OnStartShowing() {
    CanvasElement::OnStartShowing();
    if (background) {
        // Read before it is cleared; in the other order the later tween would end at 0.
        backgroundFade = background->GetFade();
        background->SetFade(0);
    }
    if (stamp) stamp->SetScale(0.0f);
}

void VideoStamp::OnFinishShowing() {
    CanvasElement::OnFinishShowing();
    if (background) {
        Sequence({background->Fade(backgroundFade, BackgroundFadeTime).SetEase(Tweening::Ease::InSine)});
    }
    // The stamp starts at 0.2 s, while the background is still fading in, and reaches full size at
    // 0.5 s.
    if (stamp)
        Sequence({Delay(StampDelay), stamp->Scale(1.0f, StampScaleTime).SetEase(Tweening::Ease::OutBack)});
}

void VideoSuccess::Subscribe() {
    VideoStamp::Subscribe();
    subscriptions.Add(Events::GameSucceed, this, &CanvasElement::Show);
}

}  // namespace Pellum::UI
