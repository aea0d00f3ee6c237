#pragma once
// The animal's race states: joining the race, walking to the nearest food and eating it piece by
// piece. They act every physics step, never every frame: the body walks under the physics world.
#include "game/race/Animal.hpp"
#include "game/race/Food.hpp"

namespace Vossary {

// Announces the animal to the race (its side claims it), then walks.
class Animal::AnimalStateGame final : public AnimalState {
public:
    using AnimalState::AnimalState;
    void OnEnter() override;
};

// Steers and pushes toward the nearest food until the head is within foodThreshold of its rim. Every
// change of the score may bring another food nearer, so each one retargets.
class Animal::AnimalStateWalkToFood final : public AnimalState {
public:
    using AnimalState::AnimalState;
    void OnEnter() override;
    void OnFixedUpdate() override;
    void OnDragGizmos() override;

    Food* GetTargetFood() const { return targetFood.Get(); }

private:
    // With no food registered the target stays as it was.
    void ChooseTargetFood();
    bool HasArrived(const Food& food) const;
    void OnProgressChanged();
    void OnFoodPostEaten(Food* food);

    Engine::Ref<Food> targetFood;
};

// Bites the target food every eatSpeed seconds (sequence id EatSequenceId) while it turns toward the
// nearest piece; walks on once the food is eaten.
class Animal::AnimalStateEatFood final : public AnimalState {
public:
    using AnimalState::AnimalState;
    void OnEnter() override;
    void OnExit() override;
    void OnFixedUpdate() override;

    void SetTargetFood(Food* food) { targetFood = food; }
    Food* GetTargetFood() const { return targetFood.Get(); }
    Engine::GameObject* GetTargetPiece() const { return targetPiece.Get(); }

private:
    void ChooseTargetPiece();
    void StartEating();
    // The fraction of eatPieces, and what the food had too few of, carry into the next bite.
    void Bite();
    void OnAvailablePiecesCountChanged();
    void OnFoodPostEaten(Food* food);

    Engine::Ref<Food> targetFood;
    Engine::Ref<Engine::GameObject> targetPiece;
};

}  // namespace Vossary
