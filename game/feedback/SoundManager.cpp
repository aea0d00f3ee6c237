#include "game/feedback/SoundManager.hpp"

#include "framework/core/Events.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

template <class Connect>
void SoundManager::ForEachHandler(Connect connect) {
    connect(Events::RequestClickSound, Handler(this, &SoundManager::OnRequestClickSound));
    connect(Events::RequestPlaySound, Handler(this, &SoundManager::OnRequestPlaySound));
    connect(Events::GameSucceed, Handler(this, &SoundManager::OnGameSucceed));
    connect(Events::AnimalSpawned, Handler(this, &SoundManager::OnAnimalSpawned));
    connect(Events::AnimalsMerged, Handler(this, &SoundManager::OnAnimalsMerged));
    connect(Events::RequestAnimalSpawnFailSound, Handler(this, &SoundManager::OnRequestAnimalSpawnFailSound));
    connect(Events::RequestCollectCoinsSound, Handler(this, &SoundManager::OnRequestCollectCoinsSound));
}

void SoundManager::OnCreate() {
    ISoundManager::OnCreate();
    ForEachHandler([](auto& event, const auto& handler) { event += handler; });
}

void SoundManager::OnDestroy() {
    ForEachHandler([](auto& event, const auto& handler) { event -= handler; });
    ISoundManager::OnDestroy();
}

}  // namespace Vossary
