#pragma once
// Pays every bite of the player's side: rewardPerPieceOfFood coins per piece, into the balance at
// once but silently (the counter catches up later), and a floating amount at the eater's head. The
// enemy's bites pay nothing.
#include "framework/ui/CanvasManager.hpp"
#include "framework/utils/BaseSingleton.hpp"
#include "game/state/GameSettings.hpp"

namespace Vossary {

class Animal;

class RewardManager : public Pellum::Utils::BaseSingleton<RewardManager> {
public:
    void OnPlayerAnimalEat(Animal* animal, int piecesCount);

protected:
    void OnCreate() override;

private:
    const GameSettings::GameBalanceSettings* settings = nullptr;
    // The screen canvas the reward texts are shown on.
    Engine::Ref<Pellum::UI::CanvasManager> canvasManager;
};

}  // namespace Vossary
