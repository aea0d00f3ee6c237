/*
 * Plays one pooled puff for each bought or merged animal; both events share a handler, so
 * mergeParticleScale sizes the puff of a purchase too.
 */
#include "game/feedback/PoofParticleManager.hpp"

#include "framework/core/Events.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "game/race/Animal.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

void PoofParticleManager::OnCreate() {
    BaseSingleton::OnCreate();
    subscriptions.Add(Events::AnimalsMerged, this, &PoofParticleManager::OnAnimalPlaced);
    subscriptions.Add(Events::AnimalSpawned, this, &PoofParticleManager::OnAnimalPlaced);
}

void PoofParticleManager::OnAnimalPlaced(Animal* animal) {
    if (!animal) return;
    const Vec3 position = animal->GetPosition();
    const float scale = animal->mergeParticleScale;
    // Position and scale are set while the particle is being retrieved and Play comes last, so the
    // puff starts at the animal and in its size.
    Pellum::Pool::PoolsManager::RetrieveElement<PoofParticle>([&](PoofParticle& particle) {
        particle.SetPosition(position);
        particle.SetScale(scale);
    }).Play();
}

}  // namespace Vossary
