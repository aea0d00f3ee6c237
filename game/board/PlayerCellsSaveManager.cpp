/*
 * Turns save requests into writes of the preferences store and reads the stored board back for
 * whoever asks. Writing goes through the event subscribed in OnCreate, so an instance has to exist
 * before a change of the board can be kept, while reading is static and works without one.
 */
#include "game/board/PlayerCellsSaveManager.hpp"

#include <climits>

#include "framework/core/Events.hpp"
#include "framework/utils/PrefsX.hpp"
#include "game/board/PlayerCellsManager.hpp"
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

// Both limits, slots and animal types, are looked up on every call, so they follow the board that
// is in the scene at that moment.
std::vector<CellData> PlayerCellsSaveManager::GetSavedCellsData() {
    const PlayerCellsManager* board = PlayerCellsManager::GetInstance();
    // Without a board in the scene any slot counts; the enemy generator uses only the powers.
    const int slotsCount = board ? static_cast<int>(board->cells.size()) : INT_MAX;
    return LoadPlayerBoard(slotsCount, AnimalsTypeManager::GetAnimalTypesCount());
}

void PlayerCellsSaveManager::OnRequestPlayerCellsSave(const std::vector<CellData>& records) {
    PrefsX::SetList(PrefsKeys::PlayerAnimals, records);
}

}  // namespace Vossary
