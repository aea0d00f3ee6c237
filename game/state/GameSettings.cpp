/*
 * Checks the settings when they are loaded, mending one value and refusing others. OnLoaded clamps
 * the loop level through Validate, then throws an AssetError naming the first bad field or level
 * entry.
 */
#include "game/state/GameSettings.hpp"

#include <string>

namespace Vossary {

void GameSettings::LevelSettings::Validate() {
    if (loopLevelsFromLevel <= 0) loopLevelsFromLevel = 1;
    const int count = static_cast<int>(levels.size());
    // Runs after the lower bound, so the size of the list has the last word: with 5 levels 0
    // becomes 1 and 9 becomes 5, and with no levels 1 drops to 0.
    if (loopLevelsFromLevel > count) loopLevelsFromLevel = count;
}

namespace {

// Coins only ever flow from food to the player and from the player to the shop.
template <class T>
void CheckNotNegative(const char* field, T value) {
    // Negated rather than written as value < 0, so that a NaN multiplier is refused as well.
    if (!(value >= 0)) {
        throw Engine::AssetError(std::string("gameBalanceSettings.") + field + ": expected 0 or more, not " +
                                 std::to_string(value));
    }
}

}  // namespace

void GameSettings::OnLoaded() {
    Validate();
    const GameBalanceSettings& balance = gameBalanceSettings;
    CheckNotNegative("rewardPerPieceOfFood", balance.rewardPerPieceOfFood);
    CheckNotNegative("buyAnimalStartPrice", balance.buyAnimalStartPrice);
    CheckNotNegative("buyAnimalAdditionalPrice", balance.buyAnimalAdditionalPrice);
    CheckNotNegative("buyAnimalAdditionalPriceMultiplier", balance.buyAnimalAdditionalPriceMultiplier);
    for (std::size_t index = 0; index < levelSettings.levels.size(); ++index) {
        if (!levelSettings.levels[index]) {
            throw Engine::AssetError("levelSettings.levels[" + std::to_string(index) +
                                     "]: expected a level template");
        }
    }
}

}  // namespace Vossary
