#include "game/board/PlayerCellsSaveManager.hpp"

#include <climits>

#include "framework/core/Events.hpp"
#include "framework/utils/PrefsX.hpp"
#include "game/board/Cell.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/race/Animal.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "game/state/PrefsKeys.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;
using Pellum::Utils::PrefsX;

void PlayerCellsSaveManager::OnCreate() {
    BaseSingleton<PlayerCellsSaveManager>::OnCreate();
    subscriptions.Add(Events::RequestPlayerCellsSave, this,
                      &PlayerCellsSaveManager::OnRequestPlayerCellsSave);
}

std::vector<CellData> PlayerCellsSaveManager::GetSavedCellsData() {
    const PlayerCellsManager* board = PlayerCellsManager::GetInstance();
    // Without a board in the scene any slot counts; the enemy generator uses only the powers.
    const int slotsCount = board ? static_cast<int>(board->cells.size()) : INT_MAX;
    return LoadPlayerBoard(slotsCount, AnimalsTypeManager::GetAnimalTypesCount());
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
