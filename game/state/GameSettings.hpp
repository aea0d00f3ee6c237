#pragma once
// Every tuning value of the game, in one settings asset with three sections. Nothing in the game
// writes it; components keep a reference to the section they read. The section defaults are zero:
// the shipped values come from assets/settings/GameSettings.
#include <vector>

#include "framework/scriptable/IAutoLoadableScriptable.hpp"
#include "platform/engine/AssetDatabase.hpp"

namespace Vossary {

class GameSettings : public Pellum::Scriptable::IAutoLoadableScriptable {
public:
    struct CharacterSettings {
        // Drag
        float dragLerp = 0;  // per second
        // Merge
        float mergePositionOffset = 0;
        float mergeAnimationTime = 0;  // seconds
        // Eat Food
        float walkForce = 0;
        float rotationLerp = 0;  // per second
        float foodThreshold = 0;
    };

    struct GameBalanceSettings {
        int rewardPerPieceOfFood = 0;
        // Enemies
        int maxEnemiesCount = 0;
        float enemyPowerProbability = 0;  // 0..1
        int maxPowerIncreaseEnemiesCount = 0;
        float enemyIncreaseProbability = 0;  // 0..1
        int maxEnemiesIncreaseCount = 0;
        // Buy Animal Price
        int buyAnimalStartPrice = 0;
        int buyAnimalAdditionalPrice = 0;
        float buyAnimalAdditionalPriceMultiplier = 0;
    };

    struct LevelSettings {
        // 1-based level number at which play continues after the last entry of `levels`.
        int loopLevelsFromLevel = 0;
        // Level templates in play order.
        std::vector<const Engine::Template*> levels;

        // Keeps 1 <= loopLevelsFromLevel <= levels count, which the level arithmetic relies on; with
        // no levels at all it ends at 0.
        void Validate();
    };

    CharacterSettings characterSettings;
    GameBalanceSettings gameBalanceSettings;
    LevelSettings levelSettings;

    // Only the level section has a rule; the other two take any values.
    void Validate() { levelSettings.Validate(); }
    // Validates, then refuses a negative reward or price (coins would run backwards) and a level
    // list with an empty entry (there would be nothing to build).
    void OnLoaded() override;
};

}  // namespace Vossary
