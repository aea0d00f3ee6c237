/*
 * Passes a progress value on to a bar, in two ways. GameProgress is passive and shows what its
 * owner, such as the race screen, pushes into it. WorldSpaceGameProgress subscribes at creation
 * and reads ProgressManager itself, with a forced set after a level reset and an ordinary one on
 * each change.
 */
#include "game/ui/GameProgress.hpp"

#include "framework/core/Events.hpp"
#include "game/race/ProgressManager.hpp"
#include "game/ui/ProgressBars.hpp"
#include "platform/ui/Image.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

// ---- GameProgress ----

void GameProgress::SetPlayerProgressForce(float progress) {
    playerProgressBar->SetProgressForce(progress);
}
void GameProgress::SetPlayerProgress(float progress) {
    playerProgressBar->SetProgress(progress);
}

// ---- WorldSpaceGameProgress ----

void WorldSpaceGameProgress::OnCreate() {
    subscriptions.Add(Events::AfterGenerationPostReset, this,
                      &WorldSpaceGameProgress::OnAfterGenerationPostReset);
    subscriptions.Add(Events::ProgressChanged, this, &WorldSpaceGameProgress::OnProgressChanged);
}

void WorldSpaceGameProgress::OnAfterGenerationPostReset() {
    SetPlayerProgressForce(ProgressManager::GetInstance()->GetPlayerProgress());
}

void WorldSpaceGameProgress::OnProgressChanged() {
    SetPlayerProgress(ProgressManager::GetInstance()->GetPlayerProgress());
}

void WorldSpaceGameProgress::SetPlayerProgressForce(float progress) {
    playerProgressBar->SetProgressForce(progress);
    ColorPointer(progress);
}

void WorldSpaceGameProgress::SetPlayerProgress(float progress) {
    playerProgressBar->SetProgress(progress);
    // The colour follows the target value at once, while a bar that animates may still be on its
    // way: going from 0.4 to 0.6 recolours the pointer before the bar passes the middle.
    ColorPointer(progress);
}

void WorldSpaceGameProgress::ColorPointer(float progress) {
    pointer->SetColor(progress >= 0.5f ? playerWinColor : enemyWinColor);
}

}  // namespace Vossary
