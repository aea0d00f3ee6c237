#include "game/economy/RewardManager.hpp"

#include "framework/core/Events.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/economy/RewardInfo.hpp"
#include "game/race/Animal.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

void RewardManager::OnCreate() {
    BaseSingleton<RewardManager>::OnCreate();
    settings = &Pellum::Scriptable::ScriptableManager::GetScriptable<GameSettings>().gameBalanceSettings;
    Events::PlayerAnimalEat += Handler(this, &RewardManager::OnPlayerAnimalEat);
}

void RewardManager::OnDestroy() {
    Events::PlayerAnimalEat -= Handler(this, &RewardManager::OnPlayerAnimalEat);
    BaseSingleton<RewardManager>::OnDestroy();
}

void RewardManager::OnPlayerAnimalEat(Animal* animal, int piecesCount) {
    const int reward = piecesCount * settings->rewardPerPieceOfFood;
    if (CoinsManager* coins = CoinsManager::GetInstance()) coins->IncreaseCoinsWithoutNotify(reward);
    const Engine::Vec3 head = animal->GetHeadPosition();
    RewardInfo& info = Pellum::Pool::PoolsManager::RetrieveElement<RewardInfo>(
        [head](RewardInfo& element) { element.SetPosition(head); });
    info.SetReward(reward);
    info.Animate();
}

}  // namespace Vossary
