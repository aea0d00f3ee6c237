#pragma once
// Keeps the player's board in the preferences store under "anim": one record per occupied cell, in
// cell order, written whole on every save request. A player who never saved starts with one power-0
// animal in the first cell.
#include <vector>

#include "framework/utils/BaseSingleton.hpp"
#include "game/board/CellData.hpp"

namespace Vossary {

class PlayerCellsSaveManager : public Pellum::Utils::BaseSingleton<PlayerCellsSaveManager> {
public:
    static inline const std::vector<CellData> DefaultAnimalsData{CellData(0, 0)};

    // A fresh list the caller may change: the stored board, or a copy of the default when nothing is
    // stored. A stored empty list stays empty. Only records that can be placed on the board of the
    // PlayerCellsManager singleton (any slot without one) are kept; the rest are reported once.
    static std::vector<CellData> GetSavedCellsData();

    // Writes the board of the PlayerCellsManager singleton.
    void OnRequestPlayerCellsSave();

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Vossary
