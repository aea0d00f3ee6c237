/*
 * Computes the player's fraction of the race score: 3 pieces against 1 give 0.75.
 */
#include "game/race/ProgressManager.hpp"

#include "game/race/AnimalsManager.hpp"

namespace Vossary {

float ProgressManager::GetPlayerProgress() const {
    const RaceScore score = AnimalsManager::GetRaceScore();
    const int total = score.playerEatenCount + score.enemyEatenCount;
    // Avoids dividing zero by zero.
    if (total == 0) return 0.5f;
    return static_cast<float>(score.playerEatenCount) / static_cast<float>(total);
}

}  // namespace Vossary
