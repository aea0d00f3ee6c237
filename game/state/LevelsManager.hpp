#pragma once
// The level number and the template it plays. The stored value counts the levels completed; the
// first pass plays the templates in order, then play cycles through the tail of the list that starts
// at loopLevelsFromLevel.
#include <climits>
#include <vector>

#include "framework/utils/BaseSingleton.hpp"
#include "game/state/GameSettings.hpp"

namespace Vossary {

class LevelsManager : public Pellum::Utils::BaseSingleton<LevelsManager> {
public:
    // The stored level count + 1: a fresh install plays level 1.
    static int GetLevel();
    static int GetLevelsCount();
    // 0-based index into the level list for the current level number. Needs the manager in the scene.
    static int GetLevelIndex();

    void OnRequestLevelIncrease();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // A negative stored count can only come from a damaged store; it reads as 0 so the index stays
    // inside the level list. The count stops one below the top of the int range, so the level
    // number still fits.
    static int GetStoredLevel();
    static constexpr int HighestStoredLevel = INT_MAX - 1;

    static inline const GameSettings::LevelSettings* settings = nullptr;
    // Template indices of the repeating tail: L-1 .. N-1.
    static inline std::vector<int> loopedLevelIndexes;
};

}  // namespace Vossary
