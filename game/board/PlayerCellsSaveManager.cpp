#include "game/board/PlayerCellsSaveManager.hpp"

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
    return PrefsX::GetList(PrefsKeys::PlayerAnimals, DefaultAnimalsData);
}

// Empty and reserved cells have no record, so a merge in flight is saved only once it has landed.
void PlayerCellsSaveManager::OnRequestPlayerCellsSave() {
    const PlayerCellsManager* board = PlayerCellsManager::GetInstance();
    if (!board) return;
    std::vector<CellData> records;
    records.reserve(board->cells.size());
    for (int index = 0; index < static_cast<int>(board->cells.size()); ++index) {
        const Cell* cell = board->cells[index].Get();
        if (cell && cell->HasAnimal()) records.emplace_back(index, cell->GetAnimal()->GetPowerIndex());
    }
    PrefsX::SetList(PrefsKeys::PlayerAnimals, records);
}

}  // namespace Vossary
