#pragma once
// The state of the current level attempt (started, won, lost, may reset) and the one reset sequence
// that rebuilds the game for the next attempt. Everything that must start afresh hangs off the reset
// steps through catalogue events; the manager knows none of it. The state is class-wide, so any code
// reads it without a reference to the component.
#include <optional>

#include "framework/core/Base.hpp"
#include "game/state/RaceScore.hpp"

namespace Vossary {

class GameManager : public Pellum::Core::Base {
public:
    static bool IsGameStarted() { return isGameStarted; }
    static bool IsGameSucceed() { return isGameSucceed; }
    static bool IsGameLosed() { return isGameLosed; }

    // Only the first result of an attempt counts. A win is stored as a pending level increase, so
    // it survives the application ending before the next reset.
    static void SuccessGame();
    static void LoseGame();
    // A tie goes to the player.
    static void DecideRace(const RaceScore& score);
    // Turns a stored win into RequestLevelIncrease, once.
    static void TryRequestLevelIncrease();

    void OnResetAvailable();
    void OnRequestReset();
    void OnRequestForceReset();
    void StartGame();
    // Decides the race from the last score the race reported.
    void OnAllFoodEaten();
    void OnRaceScoreChanged(const RaceScore& score);

protected:
    // The flags belong to the attempt of the scene's manager: a new manager (a new run) starts with
    // them all false, and none outlives it.
    void OnCreate() override;
    void OnDestroy() override;

private:
    static void ClearFlags();

    static inline bool isResetAvailable = false;
    static inline bool isGameStarted = false;
    static inline bool isGameSucceed = false;
    static inline bool isGameLosed = false;
    // The race's last report since the last reset; none without a race in the scene.
    static inline std::optional<RaceScore> raceScore;
};

}  // namespace Vossary
