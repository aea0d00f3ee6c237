#pragma once
// Owns the level object in the scene: every Generation step of the reset replaces it with a fresh
// copy of the template that the current level number plays.
#include "framework/utils/BaseSingleton.hpp"
#include "game/race/Level.hpp"
#include "game/state/GameSettings.hpp"

namespace Vossary {

class GenerationManager : public Pellum::Utils::BaseSingleton<GenerationManager> {
public:
    // None before the first generation.
    Level* GetSpawnedLevel() const { return spawnedLevel.Get(); }

    void OnGeneration();

protected:
    void OnCreate() override;

private:
    const GameSettings::LevelSettings* settings = nullptr;
    Engine::Ref<Level> spawnedLevel;
};

}  // namespace Vossary
