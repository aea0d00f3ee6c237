/*
 * Shows the coin balance and decides when the shown number follows the real one. A balance change
 * normally sets the text at once and pulses the holder; while a count-up runs, it restarts that
 * count-up towards the new balance instead. coinsCountInText holds the number last written, and a
 * count-up starts from it. Starting a game or opening the settings pop-up hides the counter; a
 * result, a reset or closing the pop-up shows it.
 */
#include "game/ui/Coins.hpp"

#include <algorithm>
#include <cmath>

#include "framework/core/Events.hpp"
#include "framework/ui/TextHolders.hpp"
#include "framework/utils/Extensions.hpp"
#include "game/economy/CoinsManager.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/tween/Tweening.hpp"

namespace Vossary::UI {

using Pellum::Events;
using Pellum::Handler;
using Pellum::UI::CanvasElement;
using Tweening::Ease;

// ---- Holder ----

void Coins::Holder::ResetHolder() {
    holder->KillSequences(false);
    holder->SetScale(1);
}

void Coins::Holder::TryRunScaleAnimation() {
    // A count-up calls this at each step, so the check lets a pulse of a quarter second finish
    // before the next begins.
    if (holder->IsAnySequenceRunning()) return;
    holder->Sequence(
        {holder->Scale(1.2f, 0.125f).SetEase(Ease::InSine), holder->Scale(1, 0.125f).SetEase(Ease::OutSine)});
}

// ---- Coins ----

void Coins::Subscribe() {
    subscriptions.Add(Events::AfterGenerationReset, this, &Coins::OnReset);
    subscriptions.Add(Events::CoinsCountChanged, this, &Coins::OnCoinsCountChanged);
    subscriptions.Add(Events::RequestCoinsUpdateToActual, this, &Coins::OnRequestCoinsUpdateToActual);
    subscriptions.Add(Events::GameStarted, this, &CanvasElement::Hide);
    subscriptions.Add(Events::GameLosed, this, &CanvasElement::Show);
    subscriptions.Add(Events::GameSucceed, this, &CanvasElement::Show);
    subscriptions.Add(Events::SettingsPopUpShown, this, &CanvasElement::Hide);
    subscriptions.Add(Events::SettingsPopUpHidden, this, &CanvasElement::Show);
}

void Coins::UpdateCoinsText(int coinsCount) {
    coinsCountInText = coinsCount;
    text->SetText(Extensions::GetAbbreviation(coinsCount));
}

void Coins::OnReset() {
    Show();
    holder.ResetHolder();
    UpdateCoinsText(CoinsManager::GetInstance()->GetCoinsCount());
}

void Coins::OnCoinsCountChanged() {
    // Writing the new balance here would jump past the count-up, whose next step would then set
    // the text back.
    if (IsCoinsUpdateToActualAnimationRunning()) {
        ReRunCoinsUpdateToActualAnimation();
        return;
    }
    UpdateCoinsText(CoinsManager::GetInstance()->GetCoinsCount());
    holder.TryRunScaleAnimation();
}

void Coins::OnRequestCoinsUpdateToActual(float animationTime) {
    RunCoinsUpdateToActualAnimation(animationTime);
}

void Coins::RunCoinsUpdateToActualAnimation(float animationTime) {
    const int to = CoinsManager::GetInstance()->GetCoinsCount();
    lastCoinsUpdateToActualTime = Engine::GetTime().unscaledTime;
    lastCoinsUpdateToActualAnimationTime = animationTime;
    countUpValue = static_cast<float>(coinsCountInText);
    Sequence({Tweening::To<float>([this] { return countUpValue; },
                                  [this](float value) {
                                      countUpValue = value;
                                      // Truncates, so 10.9 still shows as 10, while countUpValue
                                      // keeps the fraction.
                                      UpdateCoinsText(static_cast<int>(value));
                                      holder.TryRunScaleAnimation();
                                  },
                                  static_cast<float>(to), animationTime)})
        .SetId(CoinsUpdateToActualSequenceId);
}

// The new count-up ends when the first would have ended. A restart in the frame in which that end
// has just passed gets no time left rather than a negative duration.
void Coins::ReRunCoinsUpdateToActualAnimation() {
    // Whole milliseconds, rounded down: with 1 s asked for and 0.4004 s gone, 0.4 s is subtracted
    // and 0.6 s remains.
    const double elapsedMilliseconds =
        std::floor((Engine::GetTime().unscaledTime - lastCoinsUpdateToActualTime) * 1000.0);
    // Goes before the restart, which adds a sequence under the same id; the old one would
    // otherwise keep writing the text beside it.
    KillSequence(CoinsUpdateToActualSequenceId, false);
    const float remaining =
        lastCoinsUpdateToActualAnimationTime - static_cast<float>(elapsedMilliseconds / 1000.0);
    RunCoinsUpdateToActualAnimation(std::max(0.0f, remaining));
}

bool Coins::IsCoinsUpdateToActualAnimationRunning() {
    return ContainsSequence(CoinsUpdateToActualSequenceId);
}

}  // namespace Vossary::UI
