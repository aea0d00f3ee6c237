#pragma once
// The game's sounds: each request or announcement of the catalogue plays one of seven placed
// sources, through the sound switch. A lost race has no sound of its own.
#include "framework/sound/IAudioSource.hpp"
#include "framework/sound/ISoundManager.hpp"
#include "platform/engine/Object.hpp"

namespace Vossary {

class Animal;

class SoundManager : public Pellum::Sound::ISoundManager {
public:
    using Source = Engine::Ref<Pellum::Sound::SimpleAudioSource>;

    Source click;
    Source play;
    Source success;
    Source animalMerged;
    Source animalSpawned;
    Source animalSpawnedFailed;
    Source collectCoins;

    void OnRequestClickSound() { PlaySound(click.Get()); }
    void OnRequestPlaySound() { PlaySound(play.Get()); }
    void OnGameSucceed() { PlaySound(success.Get()); }
    void OnAnimalSpawned(Animal*) { PlaySound(animalSpawned.Get()); }
    void OnAnimalsMerged(Animal*) { PlaySound(animalMerged.Get()); }
    void OnRequestAnimalSpawnFailSound() { PlaySound(animalSpawnedFailed.Get()); }
    void OnRequestCollectCoinsSound() { PlaySound(collectCoins.Get()); }

protected:
    void OnCreate() override;
};

}  // namespace Vossary
