#pragma once
// Keeps the player's board in the preferences store under "anim": one record per occupied cell, in
// cell order, written whole on every save request, which carries the records. A player who never
// saved starts with one power-0 animal in the first cell.
#include <vector>

#include "framework/utils/BaseSingleton.hpp"
#include "game/state/CellData.hpp"

namespace Vossary {

class PlayerCellsSaveManager : public Pellum::Utils::BaseSingleton<PlayerCellsSaveManager> {
public:
    static inline const std::vector<CellData>& DefaultAnimalsData = DefaultPlayerBoard;

    // LoadPlayerBoard for the board of the PlayerCellsManager singleton (any slot without one).
    static std::vector<CellData> GetSavedCellsData();

    // Writes the records the board sent, replacing the stored board.
    void OnRequestPlayerCellsSave(const std::vector<CellData>& records);

protected:
    void OnCreate() override;
};

}  // namespace Vossary
