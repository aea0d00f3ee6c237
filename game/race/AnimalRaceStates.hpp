#pragma once
// The animal's race states: joining the race, walking to the nearest food and eating it piece by
// piece. Declared here so the state machine is whole; the feeding race fills in their behaviour.
#include "game/race/Animal.hpp"

namespace Vossary {

// Announces the animal to the race, then walks. Filled in by the feeding race.
class Animal::AnimalStateGame final : public AnimalState {
public:
    using AnimalState::AnimalState;
};

// Steers and pushes toward the nearest food until the head arrives. Filled in by the feeding race.
class Animal::AnimalStateWalkToFood final : public AnimalState {
public:
    using AnimalState::AnimalState;
};

// Bites the target food every eatSpeed seconds (sequence id EatSequenceId). Filled in by the feeding
// race.
class Animal::AnimalStateEatFood final : public AnimalState {
public:
    using AnimalState::AnimalState;
};

}  // namespace Vossary
