/*
 * Describes the game-state types to the engine's type registry, pairing each field name with its
 * member so that values can be filled in by name. The three settings sections are registered as
 * structs, then the asset that holds them, then the two scene components. A static flag shared by
 * all calls makes the work happen once.
 */
#include "game/state/StateTypes.hpp"

#include "game/state/GameManager.hpp"
#include "game/state/GameSettings.hpp"
#include "game/state/LevelsManager.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Vossary {

void RegisterStateTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the registrations, so a nested call would return at once too.
    registered = true;

    using Character = GameSettings::CharacterSettings;
    using Balance = GameSettings::GameBalanceSettings;
    using Levels = GameSettings::LevelSettings;
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    registry.Struct<Character>("CharacterSettings")
        .Field("dragLerp", &Character::dragLerp)
        .Field("mergePositionOffset", &Character::mergePositionOffset)
        .Field("mergeAnimationTime", &Character::mergeAnimationTime)
        .Field("walkForce", &Character::walkForce)
        .Field("rotationLerp", &Character::rotationLerp)
        .Field("foodThreshold", &Character::foodThreshold);
    // Some of these names also appear as text in the GameSettings load errors, so a rename here
    // has to be made there too. A new balance value needs its own line, since members are listed
    // by hand.
    registry.Struct<Balance>("GameBalanceSettings")
        .Field("rewardPerPieceOfFood", &Balance::rewardPerPieceOfFood)
        .Field("maxEnemiesCount", &Balance::maxEnemiesCount)
        .Field("enemyPowerProbability", &Balance::enemyPowerProbability)
        .Field("maxPowerIncreaseEnemiesCount", &Balance::maxPowerIncreaseEnemiesCount)
        .Field("enemyIncreaseProbability", &Balance::enemyIncreaseProbability)
        .Field("maxEnemiesIncreaseCount", &Balance::maxEnemiesIncreaseCount)
        .Field("buyAnimalStartPrice", &Balance::buyAnimalStartPrice)
        .Field("buyAnimalAdditionalPrice", &Balance::buyAnimalAdditionalPrice)
        .Field("buyAnimalAdditionalPriceMultiplier", &Balance::buyAnimalAdditionalPriceMultiplier);
    registry.Struct<Levels>("LevelSettings")
        .Field("loopLevelsFromLevel", &Levels::loopLevelsFromLevel)
        .Field("levels", &Levels::levels);
    registry.Asset<GameSettings>("GameSettings")
        .Field("characterSettings", &GameSettings::characterSettings)
        .Field("gameBalanceSettings", &GameSettings::gameBalanceSettings)
        .Field("levelSettings", &GameSettings::levelSettings);

    registry.Component<GameManager>("GameManager");
    registry.Component<LevelsManager>("LevelsManager");
}

}  // namespace Vossary
