#include "game/race/AnimalsManager.hpp"

#include "framework/core/Events.hpp"
#include "game/race/Food.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

namespace {

template <class Manager>
int EatenCountOf() {
    const Manager* manager = Manager::GetInstance();
    return manager ? manager->GetEatenCount() : 0;
}

template <class Manager>
int RacersOf() {
    const Manager* manager = Manager::GetInstance();
    return manager ? static_cast<int>(manager->GetAnimals().size()) : 0;
}

}  // namespace

RaceScore AnimalsManager::GetRaceScore() {
    return {EatenCountOf<PlayerAnimalsManager>(), EatenCountOf<EnemyAnimalsManager>(),
            RacersOf<PlayerAnimalsManager>() + RacersOf<EnemyAnimalsManager>()};
}

void AnimalsManager::OnCreate() {
    // Each animal of the side listens to these while it walks to the food. A call that sends every
    // walker on to the next food holds each twice for a moment: left (an empty entry until the call
    // ends) and joined again.
    Events::ProgressChanged.Reserve(2 * Food::EaterRoom);
    Events::FoodPostEaten.Reserve(2 * Food::EaterRoom);
    subscriptions.Add(Events::AfterGenerationReset, this, &AnimalsManager::OnAfterGenerationReset);
    subscriptions.Add(Events::AnimalEnterGameState, this, &AnimalsManager::OnAnimalEnterGameState);
    subscriptions.Add(Events::GameSucceed, this, &AnimalsManager::ChangeFinalAnimalsState);
    subscriptions.Add(Events::GameLosed, this, &AnimalsManager::ChangeFinalAnimalsState);
}

// The pooled animals outlive the manager: they must not keep calling it.
void AnimalsManager::OnDestroy() {
    ReleaseAnimals();
    Base::OnDestroy();
}

void AnimalsManager::OnAnimalEnterGameState(Animal* animal) {
    if (!IsRightAnimal(*animal)) return;
    animals.emplace_back(animal);
    // The pools may go first when the whole scene goes down.
    animalSubscriptions.Add(animal->OnEatFood, this, &AnimalsManager::OnEatFood, animal->GetLifetime());
    ReportRaceScore();
}

void AnimalsManager::OnEatFood(Animal*, int count) {
    eatenCount += count;
    ReportRaceScore();
    Events::ProgressChanged.Call();
}

void AnimalsManager::ReportRaceScore() {
    RaceScoreChanged.Call(GetRaceScore());
}

void AnimalsManager::ChangeFinalAnimalsState() {
    const bool win = IsWin();
    for (const Engine::Ref<Animal>& entry : animals) {
        Animal* animal = entry.Get();
        if (!animal) continue;
        win ? animal->EnterWinState() : animal->EnterLoseState();
    }
}

void AnimalsManager::OnAfterGenerationReset() {
    ReleaseAnimals();
    eatenCount = 0;
    ReportRaceScore();
}

void AnimalsManager::ReleaseAnimals() {
    animalSubscriptions.End();
    animals.clear();
}

// ---- the player's side ----

void PlayerAnimalsManager::OnCreate() {
    AnimalsManager::OnCreate();
    s_instance = this;
}

void PlayerAnimalsManager::OnDestroy() {
    if (s_instance == this) s_instance.Reset();
    AnimalsManager::OnDestroy();
}

bool PlayerAnimalsManager::IsRightAnimal(const Animal& animal) const {
    return animal.GetTransform().GetPosition().z < 0;
}

void PlayerAnimalsManager::OnEatFood(Animal* animal, int count) {
    AnimalsManager::OnEatFood(animal, count);
    Events::PlayerAnimalEat.Call(animal, count);
}

// ---- the enemy's side ----

void EnemyAnimalsManager::OnCreate() {
    AnimalsManager::OnCreate();
    s_instance = this;
}

void EnemyAnimalsManager::OnDestroy() {
    if (s_instance == this) s_instance.Reset();
    AnimalsManager::OnDestroy();
}

bool EnemyAnimalsManager::IsRightAnimal(const Animal& animal) const {
    return animal.GetTransform().GetPosition().z > 0;
}

}  // namespace Vossary
