#pragma once
// The enemy layout of the current level: generated once per level number from the player's stored
// board (copies in random order, some raised one power, a few weaker extras, one enemy per spawn
// point at most), stored under "enem.anim", and spawned again at every reset of the same level, also
// after a restart.
#include <vector>

#include "framework/utils/BaseSingleton.hpp"
#include "framework/utils/ExclusiveRandom.hpp"
#include "game/state/CellData.hpp"
#include "game/state/GameSettings.hpp"
#include "platform/engine/Json.hpp"

namespace Vossary {

class EnemyCellsSaveManager : public Pellum::Utils::BaseSingleton<EnemyCellsSaveManager> {
public:
    struct SavedData {
        int level = -1;                   // the level number the layout was made for
        std::vector<CellData> cellsData;  // i = spawn index, p = power index
    };

    // The stored layout, or the default (level -1, no enemies) when nothing readable is stored.
    SavedData GetSavedData() const;
    void SetSavedData(const SavedData& data);
    // A new layout for the current level.
    SavedData RecalculateData() const;
    // A draw from 0 to 100, both ends included, at most probability x 100.
    bool IsProbabilityHappens(float probability) const;
    // Over the spawn indexes 0 .. spawn points count - 1.
    Pellum::Utils::ExclusiveRandom<int> GetExclusiveRandomCellsIndexes() const;

    void OnAfterGenerationPostReset();

protected:
    void OnCreate() override;

private:
    // The copies of the step before, some raised by one power, and the extras some of them add.
    void UpgradeEnemies(std::vector<CellData>& data) const;
    // True when the layout passes the record check on the spawn points; else reports it once.
    bool IsLayoutPlaceable(const SavedData& data) const;

    const GameSettings::GameBalanceSettings* settings = nullptr;
};
VOSSARY_JSON_RECORD(EnemyCellsSaveManager::SavedData, level, cellsData)

}  // namespace Vossary
