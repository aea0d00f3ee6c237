#pragma once
// The animal's states that serve the board and the end of the race. The race states are in
// AnimalRaceStates.hpp.
#include "game/race/Animal.hpp"

namespace Vossary {

// Back in the pool: no carried bite, at rest, kinematic, facing straight along its yaw zero.
class Animal::AnimalStateReturnToPool final : public AnimalState {
public:
    using AnimalState::AnimalState;
    void OnEnter() override;
};

// Standing in a cell until the race starts, then into the race.
class Animal::AnimalStateWaitForStartGameEvent final : public AnimalState {
public:
    using AnimalState::AnimalState;
    void OnEnter() override;

private:
    void OnGameStarted();
};

// Glides toward the drag point every frame, covering a fixed share of the remaining distance per
// second; remembers where the drag began.
class Animal::AnimalStateDrag final : public AnimalState {
public:
    using AnimalState::AnimalState;
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;

    void SetDragPosition(Vec3 position) { targetPosition = position; }
    void MoveToStartDragPosition();

private:
    Vec3 startPosition{0};
    Vec3 targetPosition{0};
};

// Starts beside the merge point, facing along the world x axis, and slides onto it.
class Animal::AnimalStateMerge final : public AnimalState {
public:
    using AnimalState::AnimalState;
    void OnEnter() override;

    void SetMergePositionSign(Vec3 point, int sign) {
        mergePoint = point;
        mergeSign = sign;
    }

private:
    int mergeSign = 0;
    Vec3 mergePoint{0};
};

class Animal::AnimalStateLose final : public AnimalState {
public:
    using AnimalState::AnimalState;
    void OnEnter() override;
};

class Animal::AnimalStateWin final : public AnimalState {
public:
    using AnimalState::AnimalState;
    void OnEnter() override;
};

}  // namespace Vossary
