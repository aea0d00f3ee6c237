#include "game/ui/Game.hpp"

#include "framework/core/Events.hpp"
#include "game/race/ProgressManager.hpp"
#include "game/ui/GameProgress.hpp"

namespace Vossary::UI {

using Pellum::Events;
using Pellum::Handler;
using Pellum::UI::CanvasElement;

void Game::Subscribe() {
    Events::GameStarted += Handler(this, &CanvasElement::Show);
    Events::GameLosed += Handler(this, &CanvasElement::Hide);
    Events::GameSucceed += Handler(this, &CanvasElement::Hide);
    Events::AfterGenerationPreReset += Handler(this, &CanvasElement::Hide);
    Events::ProgressChanged += Handler(this, &Game::OnProgressChanged);
}

void Game::Unsubscribe() {
    Events::GameStarted -= Handler(this, &CanvasElement::Show);
    Events::GameLosed -= Handler(this, &CanvasElement::Hide);
    Events::GameSucceed -= Handler(this, &CanvasElement::Hide);
    Events::AfterGenerationPreReset -= Handler(this, &CanvasElement::Hide);
    Events::ProgressChanged -= Handler(this, &Game::OnProgressChanged);
}

void Game::OnStartShowing() {
    CanvasElement::OnStartShowing();
    progressBar->SetPlayerProgressForce(ProgressManager::GetInstance()->GetPlayerProgress());
}

void Game::OnProgressChanged() {
    progressBar->SetPlayerProgress(ProgressManager::GetInstance()->GetPlayerProgress());
}

void Game::OnReplayClick() {
    Events::ResetAvailable.Call();
    Events::RequestReset.Call();
}

}  // namespace Vossary::UI
