/*
 * Connects seven events of the catalogue to the handlers in the header when the manager is
 * created; from then on each event call ends in PlaySound with that handler's source.
 */
#include "game/feedback/SoundManager.hpp"

#include "framework/core/Events.hpp"

namespace Vossary {

using Pellum::Events;

void SoundManager::OnCreate() {
    ISoundManager::OnCreate();
    subscriptions.Add(Events::RequestClickSound, this, &SoundManager::OnRequestClickSound);
    subscriptions.Add(Events::RequestPlaySound, this, &SoundManager::OnRequestPlaySound);
    subscriptions.Add(Events::GameSucceed, this, &SoundManager::OnGameSucceed);
    // The two animal events hand over the animal, which their handlers ignore.
    subscriptions.Add(Events::AnimalSpawned, this, &SoundManager::OnAnimalSpawned);
    subscriptions.Add(Events::AnimalsMerged, this, &SoundManager::OnAnimalsMerged);
    subscriptions.Add(Events::RequestAnimalSpawnFailSound, this,
                      &SoundManager::OnRequestAnimalSpawnFailSound);
    subscriptions.Add(Events::RequestCollectCoinsSound, this, &SoundManager::OnRequestCollectCoinsSound);
}

}  // namespace Vossary
