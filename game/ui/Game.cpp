/*
 * Shows the race screen on start, hides it on either result or ahead of a reset, and reads
 * ProgressManager afresh for the bar, since the events carry no value.
 */
#include "game/ui/Game.hpp"

#include "framework/core/Events.hpp"
#include "game/race/ProgressManager.hpp"
#include "game/ui/GameProgress.hpp"

namespace Vossary::UI {

using Pellum::Events;
using Pellum::Handler;
using Pellum::UI::CanvasElement;

void Game::Subscribe() {
    subscriptions.Add(Events::GameStarted, this, &CanvasElement::Show);
    subscriptions.Add(Events::GameLosed, this, &CanvasElement::Hide);
    subscriptions.Add(Events::GameSucceed, this, &CanvasElement::Hide);
    subscriptions.Add(Events::AfterGenerationPreReset, this, &CanvasElement::Hide);
    subscriptions.Add(Events::ProgressChanged, this, &Game::OnProgressChanged);
}

void Game::OnStartShowing() {
    CanvasElement::OnStartShowing();
    progressBar->SetPlayerProgressForce(ProgressManager::GetInstance()->GetPlayerProgress());
}

void Game::OnProgressChanged() {
    progressBar->SetPlayerProgress(ProgressManager::GetInstance()->GetPlayerProgress());
}

void Game::OnReplayClick() {
    // The reset is made available before it is requested, the same order as in
    // ResultScreen::RequestReset; the screen itself hides later, on AfterGenerationPreReset.
    Events::ResetAvailable.Call();
    Events::RequestReset.Call();
}

}  // namespace Vossary::UI
