#pragma once
// A puff of particles at every animal newly placed on the player's board: a bought one and the
// result of a merge, sized by the animal's class.
#include "framework/camera/AutoReturnablePoolableParticle.hpp"
#include "framework/utils/BaseSingleton.hpp"

namespace Vossary {

class Animal;

// The puff has a pool of its own.
class PoofParticle : public Pellum::Core::AutoReturnablePoolableParticle {};

class PoofParticleManager : public Pellum::Utils::BaseSingleton<PoofParticleManager> {
public:
    // Both board events are announced once the animal stands in its cell.
    void OnAnimalPlaced(Animal* animal);

protected:
    void OnCreate() override;
};

}  // namespace Vossary
