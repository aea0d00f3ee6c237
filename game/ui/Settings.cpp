/*
 * Runs the fold-out settings menu and the modal settings panel, which share no state. A finished
 * level reset shows the menu and hides the panel, and the start of a race hides the menu. In the
 * menu, isFolded flips as soon as a fold or unfold begins, so it tells where the menu is heading
 * rather than what is on screen. The panel replays its entrance at each showing and announces its
 * coming and going through events.
 */
#include "game/ui/Settings.hpp"

#include "framework/core/Events.hpp"

namespace Vossary::UI {

using Pellum::Events;
using Pellum::Handler;
using Pellum::UI::CanvasElement;
using Tweening::Ease;

// ---- Settings ----

void Settings::Subscribe() {
    subscriptions.Add(Events::AfterGenerationReset, this, &CanvasElement::Show);
    subscriptions.Add(Events::GameStarted, this, &CanvasElement::Hide);
}

void Settings::OnStartShowing() {
    CanvasElement::OnStartShowing();
    // Sets the folded look directly, without tweens, so a menu that was open when it was hidden
    // comes back closed.
    isFolded = true;
    holder->SetRectHeight(holderFoldHeight);
    settingsButton->SetRotationZ(0);
    for (const auto& button : buttons) button->SetScale(0);
}

void Settings::Click_OpenSettings() {
    if (isFolded) {
        Unfold();
    } else {
        Fold();
    }
    Events::RequestRigidVibration.Call();
    Events::RequestClickSound.Call();
}

bool Settings::OnBack() {
    // A folded menu has nothing to close and reports the back press as not handled.
    if (isFolded) return false;
    Click_OpenSettings();
    return true;
}

void Settings::AnimateFrame(float height, float rotation) {
    // Sequences are killed on each part separately, as each runs its own; otherwise an old tween
    // would compete with the new one.
    holder->KillSequences(false);
    holder->Sequence({holder->DoRectHeight(height, FoldTime).SetEase(Ease::InSine)});
    settingsButton->KillSequences(false);
    settingsButton->Sequence({settingsButton->RotateZ(rotation, FoldTime).SetEase(Ease::InSine)});
}

// Steps are worked out in single precision from the count, as the buttons are laid out in time.
void Settings::Unfold() {
    isFolded = false;
    AnimateFrame(holderUnfoldHeight, 180);
    const int n = static_cast<int>(buttons.size());
    // The check avoids dividing by zero when there are no buttons. With three, a step is 0.15 / 3
    // = 0.05 s: they start at 0, 0.05 and 0.1 s, and the last ends with the frame at 0.15 s.
    const float step = n > 0 ? FoldTime / static_cast<float>(n) : 0;
    for (int i = 0; i < n; ++i) {
        Pellum::Core::Base& button = *buttons[static_cast<std::size_t>(i)];
        button.KillSequences(false);
        button.Sequence(
            {button.Delay(step * static_cast<float>(i)), button.Scale(1, step).SetEase(Ease::OutBack)});
    }
}

void Settings::Fold() {
    isFolded = true;
    AnimateFrame(holderFoldHeight, 0);
    const int n = static_cast<int>(buttons.size());
    const float step = n > 0 ? FoldTime / static_cast<float>(n) : 0;
    for (int i = 0; i < n; ++i) {
        Pellum::Core::Base& button = *buttons[static_cast<std::size_t>(i)];
        button.KillSequences(false);
        // The delays run backwards: of three buttons the last shrinks at 0 s and the first at 0.1
        // s.
        button.Sequence({button.Delay(step * static_cast<float>(n - 1 - i)),
                         button.Scale(0, step).SetEase(Ease::InBack)});
    }
}

// ---- SettingsPopUp ----

void SettingsPopUp::Subscribe() {
    subscriptions.Add(Events::RequestSettingsPopUp, this, &CanvasElement::Show);
    subscriptions.Add(Events::AfterGenerationReset, this, &CanvasElement::Hide);
}

void SettingsPopUp::OnCreate() {
    CanvasElement::OnCreate();
    // Has to come before AnimateBackground first sets the fade to 0.
    backgroundFade = background->GetFade();
}

void SettingsPopUp::OnStartShowing() {
    CanvasElement::OnStartShowing();
    AnimateBackground();
    AnimatePopUp();
    // The start screen hides on this event and returns on SettingsPopUpHidden, so the two must
    // stay paired.
    Events::SettingsPopUpShown.Call();
}

void SettingsPopUp::OnStartHiding() {
    CanvasElement::OnStartHiding();
    Events::SettingsPopUpHidden.Call();
}

void SettingsPopUp::Click_Close() {
    Hide();
    Events::RequestRigidVibration.Call();
    Events::RequestClickSound.Call();
}

bool SettingsPopUp::OnBack() {
    // Goes through the click handler, so back gives the same sound and vibration as the close
    // button.
    Click_Close();
    return true;
}

void SettingsPopUp::AnimateBackground() {
    background->SetFade(0);
    background->Sequence({background->Fade(backgroundFade, 0.25f).SetEase(Ease::InSine)});
}

void SettingsPopUp::AnimatePopUp() {
    holder->SetScale(0);
    holder->Sequence({holder->Scale(1, 0.3f).SetEase(Ease::OutBack)});
}

}  // namespace Vossary::UI
