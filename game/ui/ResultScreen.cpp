/*
 * Runs the win and lose screens from the end of a race to the request for a reset. When showing
 * starts, each screen clears the background's fade, scales the panel to 0 and fills in the coins
 * earned; when showing finishes, the shared base animates both in. The button press then drives a
 * timed sequence that ends in the reset request, and the screen hides only when
 * AfterGenerationPreReset arrives.
 */
#include "game/ui/ResultScreen.hpp"

#include <string>

#include "framework/core/Events.hpp"
#include "framework/ui/BaseButton.hpp"
#include "framework/ui/LayoutGroups.hpp"
#include "framework/ui/TextHolders.hpp"
#include "game/economy/CoinsManager.hpp"

namespace Vossary::UI {

using Pellum::Events;
using Pellum::Handler;
using Pellum::UI::CanvasElement;
using Tweening::Ease;

// ---- ResultScreen ----

void ResultScreen::OnCreate() {
    CanvasElement::OnCreate();
    // Must be read before ResetBackground first sets the fade to 0, or the fade-in would aim at 0.
    backgroundFade = background->GetFade();
}

void ResultScreen::OnFinishShowing() {
    CanvasElement::OnFinishShowing();
    ShowBackground();
    ShowPanel();
}

void ResultScreen::UpdateInfo() {
    totalCoinsCountText->SetText("+" + std::to_string(CoinsManager::GetInstance()->GetCoinsCountOnLevel()));
    infoLayoutGroup->UpdateLayout();
}

void ResultScreen::ShowBackground() {
    background->Sequence({background->Fade(backgroundFade, 0.3f).SetEase(Ease::InSine)});
}

void ResultScreen::ResetBackground() {
    background->SetFade(0);
}

void ResultScreen::ShowPanel() {
    holder->Sequence({holder->Delay(0.4f), holder->Scale(1, 0.3f).SetEase(Ease::OutBack)});
}

void ResultScreen::ResetPanel() {
    holder->SetScale(0);
}

void ResultScreen::RequestReset() {
    Events::ResetAvailable.Call();
    Events::RequestReset.Call();
}

// The counter counts up while the coins arrive, and the reset is asked for once it has caught up.
void ResultScreen::OnNextButtonClicked() {
    // Each screen clears the flag in OnStartShowing, which allows one press per showing.
    if (isNextButtonClicked) return;
    isNextButtonClicked = true;
    Events::RequestClickSound.Call();
    Events::RequestContiniousRigidVibration.Call();
    Events::RequestCoinsPickUpAnimationFrom.Call(coinImage->GetTransform().GetPosition());
    // The second 0.6 s wait matches the 0.6 passed to the count-up; change them together. The
    // reset is asked for 0.9 + 0.6 = 1.5 s after the press.
    Sequence({Delay(0.9f), OnFinish([] { Events::RequestCoinsUpdateToActual.Call(0.6f); }), Delay(0.6f),
              OnFinish([this] { RequestReset(); })});
}

// ---- Success ----

void Success::Subscribe() {
    subscriptions.Add(Events::GameSucceed, this, &CanvasElement::Show);
    subscriptions.Add(Events::AfterGenerationPreReset, this, &CanvasElement::Hide);
}

void Success::OnStartShowing() {
    ResultScreen::OnStartShowing();
    ResetBackground();
    ResetHolder();
    UpdateInfo();
    isNextButtonClicked = false;
}

// ---- Lose ----

void Lose::Subscribe() {
    subscriptions.Add(Events::GameLosed, this, &CanvasElement::Show);
    subscriptions.Add(Events::AfterGenerationPreReset, this, &CanvasElement::Hide);
}

void Lose::OnStartShowing() {
    ResultScreen::OnStartShowing();
    isNextButtonClicked = false;
    ResetBackground();
    ResetLoseText();
    ShowNextButtonWithDelay();
    UpdateInfo();
}

void Lose::ShowNextButtonWithDelay() {
    // Called when showing starts, while ShowPanel counts from its finish, hence the added
    // showTime.
    nextButton->AnimateScaleShow(showTime + 0.6f, 0.3f, Ease::OutBack);
}

}  // namespace Vossary::UI
