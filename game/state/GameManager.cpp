#include "game/state/GameManager.hpp"

#include "framework/core/Events.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/utils/PrefsX.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Preferences.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;
using Pellum::Utils::PrefsX;

void GameManager::OnCreate() {
    ClearFlags();
    subscriptions.Add(Events::ResetAvailable, this, &GameManager::OnResetAvailable);
    subscriptions.Add(Events::RequestReset, this, &GameManager::OnRequestReset);
    subscriptions.Add(Events::RequestForceReset, this, &GameManager::OnRequestForceReset);
    subscriptions.Add(Events::RequestGameStart, this, &GameManager::StartGame);
    subscriptions.Add(Events::AllFoodEaten, this, &GameManager::OnAllFoodEaten);
    subscriptions.Add(RaceScoreChanged, this, &GameManager::OnRaceScoreChanged);
}

void GameManager::OnDestroy() {
    ClearFlags();
    Base::OnDestroy();
}

void GameManager::ClearFlags() {
    isGameStarted = false;
    isGameSucceed = false;
    isGameLosed = false;
    isResetAvailable = false;
    raceScore.reset();
}

void GameManager::StartGame() {
    if (isGameStarted) return;
    isGameStarted = true;
    Events::GameStarted.Call();
    // Every animal joined its side during GameStarted. Without one no piece is ever eaten and the
    // race would never end, so it is decided at once.
    if (raceScore && raceScore->racersCount == 0) DecideRace(*raceScore);
}

void GameManager::SuccessGame() {
    if (isGameLosed || isGameSucceed) return;
    isGameSucceed = true;
    PrefsX::SetBool(PrefsKeys::LevelIncrease, true);
    Events::GameSucceed.Call();
}

void GameManager::LoseGame() {
    if (isGameLosed || isGameSucceed) return;
    isGameLosed = true;
    Events::GameLosed.Call();
}

void GameManager::DecideRace(const RaceScore& score) {
    if (score.playerEatenCount < score.enemyEatenCount) {
        LoseGame();
    } else {
        SuccessGame();
    }
}

void GameManager::OnAllFoodEaten() {
    if (!raceScore) {
        Engine::ErrorLog::Error("GameManager: no race score source reported, the race stays undecided", this);
        return;
    }
    DecideRace(*raceScore);
}

void GameManager::OnRaceScoreChanged(const RaceScore& score) {
    raceScore = score;
}

void GameManager::OnResetAvailable() {
    isResetAvailable = true;
}

void GameManager::OnRequestReset() {
    if (!isResetAvailable) return;
    isResetAvailable = false;
    Events::RequestSplash.Call();
}

void GameManager::TryRequestLevelIncrease() {
    if (!PrefsX::GetBool(PrefsKeys::LevelIncrease, false)) return;
    PrefsX::SetBool(PrefsKeys::LevelIncrease, false);
    Events::RequestLevelIncrease.Call();
}

// The level increase comes before Generation, so the level built is already the next one. The
// whole reset is one step of the store: the level change and the new level's enemy layout land
// together.
void GameManager::OnRequestForceReset() {
    const Engine::Preferences::Transaction step;
    Events::BeforeDataReinitializationReset.Call();
    TryRequestLevelIncrease();
    ClearFlags();
    Pellum::Pool::PoolsManager::ReturnAllElements();
    Events::BeforeGenerationReset.Call();
    Events::Generation.Call();
    Events::AfterGenerationPreReset.Call();
    Events::AfterGenerationReset.Call();
    Events::AfterGenerationPostReset.Call();
}

}  // namespace Vossary
