#pragma once
// The two sides of the race. An animal entering its race state joins the side of the field it stands
// on (the player's at negative z, the enemy's at positive z; at exactly 0 it joins neither). Each
// side counts the pieces its animals eat and announces every change of the score; when the race is
// decided it puts its animals into their win or lose state. The managers hold their animals but do
// not own them: the pools do.
#include <vector>

#include "framework/core/Base.hpp"
#include "game/race/Animal.hpp"
#include "game/state/GameManager.hpp"

namespace Vossary {

class AnimalsManager : public Pellum::Core::Base {
public:
    int GetEatenCount() const { return eatenCount; }
    const std::vector<Engine::Ref<Animal>>& GetAnimals() const { return animals; }

    // Both sides' counts, 0 for a side without its manager.
    static RaceScore GetRaceScore();

    // Subscribed to each animal of the side; counts, then ProgressChanged.
    virtual void OnEatFood(Animal* animal, int count);
    void OnAnimalEnterGameState(Animal* animal);
    void OnAfterGenerationReset();
    void ChangeFinalAnimalsState();

protected:
    void OnCreate() override;
    void OnDestroy() override;

    virtual bool IsRightAnimal(const Animal& animal) const = 0;
    virtual bool IsWin() const = 0;

private:
    void ReleaseAnimals();
    // Tells the game state the race's score (RaceScoreChanged), which decides the race from it.
    static void ReportRaceScore();

    int eatenCount = 0;
    std::vector<Engine::Ref<Animal>> animals;
    Engine::Subscriptions animalSubscriptions;  // to the eating of each of `animals`
};

class PlayerAnimalsManager final : public AnimalsManager {
public:
    static PlayerAnimalsManager* GetInstance() { return s_instance.Get(); }

    // Also pays for the bite: PlayerAnimalEat, after the score is updated.
    void OnEatFood(Animal* animal, int count) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    bool IsRightAnimal(const Animal& animal) const override;
    bool IsWin() const override { return GameManager::IsGameSucceed(); }

private:
    static inline Engine::Ref<PlayerAnimalsManager> s_instance;
};

class EnemyAnimalsManager final : public AnimalsManager {
public:
    static EnemyAnimalsManager* GetInstance() { return s_instance.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    bool IsRightAnimal(const Animal& animal) const override;
    bool IsWin() const override { return GameManager::IsGameLosed(); }

private:
    static inline Engine::Ref<EnemyAnimalsManager> s_instance;
};

}  // namespace Vossary
