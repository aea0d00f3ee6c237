#include "game/board/PlayerCellsSaveManager.hpp"

#include <climits>

#include "framework/core/Events.hpp"
#include "framework/utils/PrefsX.hpp"
#include "game/board/Cell.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/race/Animal.hpp"
#include "game/state/PrefsKeys.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;
using Pellum::Utils::PrefsX;

void PlayerCellsSaveManager::OnCreate() {
    BaseSingleton<PlayerCellsSaveManager>::OnCreate();
    Events::RequestPlayerCellsSave += Handler(this, &PlayerCellsSaveManager::OnRequestPlayerCellsSave);
}

void PlayerCellsSaveManager::OnDestroy() {
    Events::RequestPlayerCellsSave -= Handler(this, &PlayerCellsSaveManager::OnRequestPlayerCellsSave);
    BaseSingleton<PlayerCellsSaveManager>::OnDestroy();
}

std::vector<CellData> PlayerCellsSaveManager::GetSavedCellsData() {
    const PlayerCellsManager* board = PlayerCellsManager::GetInstance();
    // Without a board in the scene any slot counts; the enemy generator uses only the powers.
    const int slotsCount = board ? static_cast<int>(board->cells.size()) : INT_MAX;
    StoredRecords records =
        CheckStoredRecords(PrefsX::GetList(PrefsKeys::PlayerAnimals, DefaultAnimalsData), slotsCount);
    // A board of nothing but damage starts over as a new player's would, not empty and perhaps with
    // no coins to buy an animal.
    const bool nothingLeft = records.placeable.empty() && records.rejected > 0;
    ReportRejectedRecords(PrefsKeys::PlayerAnimals, records.rejected,
                          nothingLeft ? "the board starts with the first animal" : "they are skipped");
    if (nothingLeft) return DefaultAnimalsData;
    return std::move(records.placeable);
}

// Empty cells have no record; a cell reserved for a merge in flight records the merged animal, so
// the two merging animals are never missing from a save.
void PlayerCellsSaveManager::OnRequestPlayerCellsSave() {
    const PlayerCellsManager* board = PlayerCellsManager::GetInstance();
    if (!board) return;
    std::vector<CellData> records;
    records.reserve(board->cells.size());
    for (int index = 0; index < static_cast<int>(board->cells.size()); ++index) {
        const Cell* cell = board->cells[index].Get();
        if (!cell) continue;
        if (cell->HasAnimal()) {
            records.emplace_back(index, cell->GetAnimal()->GetPowerIndex());
        } else if (cell->IsBorrowed()) {
            records.emplace_back(index, cell->GetBorrowedPower());
        }
    }
    PrefsX::SetList(PrefsKeys::PlayerAnimals, records);
}

}  // namespace Vossary
