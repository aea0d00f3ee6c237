#include "game/board/PlayerCellsManager.hpp"

#include <algorithm>
#include <cmath>

#include "framework/core/Events.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "framework/utils/Extensions.hpp"
#include "game/board/Cell.hpp"
#include "game/board/PlayerCellsSaveManager.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/race/Animal.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/Preferences.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

namespace {

// Only a damaged store holds a negative count; it reads as 0, so no price falls below the first.
int GetPurchasesCount() {
    return std::max(0, Engine::Preferences::Current().GetInt(PrefsKeys::PurchasedAnimalsCount, 0));
}

}  // namespace

void PlayerCellsManager::OnCreate() {
    BaseSingleton<PlayerCellsManager>::OnCreate();
    const GameSettings& gameSettings = Pellum::Scriptable::ScriptableManager::GetScriptable<GameSettings>();
    settings = &gameSettings.gameBalanceSettings;
    characterSettings = &gameSettings.characterSettings;
    subscriptions.Add(Events::AfterGenerationReset, this, &PlayerCellsManager::OnAfterGenerationReset);
}

// Single precision in this order, then halves to the even neighbour (17.5 -> 18, 32.5 -> 32): the
// prices the shipped balance was tuned with.
int PlayerCellsManager::GetNextPriceForAnimalSpawn() const {
    const float step =
        settings->buyAnimalAdditionalPriceMultiplier * static_cast<float>(settings->buyAnimalAdditionalPrice);
    const float added = step * static_cast<float>(GetPurchasesCount());
    const float price = added + static_cast<float>(settings->buyAnimalStartPrice);
    return Extensions::SaturatingRound(price);
}

Cell* PlayerCellsManager::FindEmptyCell() const {
    for (const Engine::Ref<Cell>& ref : cells) {
        Cell* cell = ref.Get();
        if (cell && !cell->HasAnimal() && !cell->IsBorrowed()) return cell;
    }
    return nullptr;
}

bool PlayerCellsManager::HasEmptyCells() const {
    return FindEmptyCell() != nullptr;
}

bool PlayerCellsManager::IsSpawnAvailable() const {
    const CoinsManager* coins = CoinsManager::GetInstance();
    return HasEmptyCells() && coins && coins->IsCoinsEnough(GetNextPriceForAnimalSpawn());
}

// The payment, the count and the board with the new animal are stored as one step.
bool PlayerCellsManager::TrySpawnAnimalInEmptyCell() {
    if (!IsSpawnAvailable()) return false;
    const Engine::Preferences::Transaction step;
    CoinsManager::GetInstance()->DecreaseCoins(GetNextPriceForAnimalSpawn());
    Engine::Preferences::Current().SetInt(PrefsKeys::PurchasedAnimalsCount,
                                          Extensions::SaturatingAdd(GetPurchasesCount(), 1));
    SpawnAnimalInEmptyCell();
    return true;
}

// A cell reserved for a merge in flight is skipped: the merge completion fills it anyway, and an
// animal placed there would be lost.
void PlayerCellsManager::SpawnAnimalInEmptyCell() {
    Cell* cell = FindEmptyCell();
    if (!cell) return;
    cell->InitAnimal(0);
    Events::AnimalSpawned.Call(cell->GetAnimal());
    Events::RequestContiniousRigidVibration.Call();
    RequestSave();
}

void PlayerCellsManager::MoveCell(Cell& fromCell, Cell& toCell) {
    const Engine::Preferences::Transaction step;
    Animal* animal = fromCell.GetAnimal();
    fromCell.ReleaseAnimal();
    if (animal) toCell.InitAnimal(*animal);
    Events::RequestContiniousRigidVibration.Call();
    RequestSave();
}

void PlayerCellsManager::MergeCell(Cell& fromCell, Cell& toCell) {
    Animal& animal1 = *fromCell.GetAnimal();
    Animal& animal2 = *toCell.GetAnimal();
    const Vec3 mergePoint = toCell.GetPosition();
    const float mergeAnimationTime = characterSettings->mergeAnimationTime;

    animal1.SetMergePoint(mergePoint, -1);
    animal1.EnterMergeState();
    animal2.SetMergePoint(mergePoint, +1);
    animal2.EnterMergeState();

    fromCell.ReleaseAnimal();
    toCell.ReleaseAnimal();
    toCell.BorrowCell(animal1.GetPowerIndex() + 1);

    const float delay = animal1.playAnimationWhileMerge ? mergeAnimationTime : 0.0f;
    Sequence({Delay(delay),
              OnFinish([this, first = Engine::Ref<Animal>(&animal1), second = Engine::Ref<Animal>(&animal2),
                        target = Engine::Ref<Cell>(&toCell)] {
                  if (first && second && target) CompleteMerge(*first, *second, *target);
              })});
}

void PlayerCellsManager::CompleteMerge(Animal& animal1, Animal& animal2, Cell& toCell) {
    const int powerIndex = animal1.GetPowerIndex();
    Pellum::Pool::PoolsManager::ReturnElement(animal1);
    Pellum::Pool::PoolsManager::ReturnElement(animal2);
    toCell.InitAnimal(powerIndex + 1);
    Animal* merged = toCell.GetAnimal();
    if (GameManager::IsGameStarted()) merged->EnterGameState();
    Events::RequestContiniousRigidVibration.Call();
    Events::AnimalsMerged.Call(merged);
    RequestSave();
}

// The reset has already returned every animal to its pool; a merge whose completion has not run yet
// is dropped with them, and the board comes back as it was last saved.
void PlayerCellsManager::OnAfterGenerationReset() {
    KillSequences();
    for (const Engine::Ref<Cell>& cell : cells) {
        if (cell) cell->ResetCell();
    }
    PlaceSavedAnimals();
}

// The records fit the scene's board; a second board with fewer cells skips what lies beyond its own.
void PlayerCellsManager::PlaceSavedAnimals() {
    int beyond = 0;
    for (const CellData& record : PlayerCellsSaveManager::GetSavedCellsData()) {
        if (static_cast<std::size_t>(record.i) >= cells.size()) {
            ++beyond;
        } else if (Cell* cell = cells[static_cast<std::size_t>(record.i)].Get()) {
            cell->InitAnimal(record.p);
        }
    }
    ReportRejectedRecords(PrefsKeys::PlayerAnimals, beyond, "this board skips them");
}

// Empty cells have no record; a cell reserved for a merge in flight records the merged animal, so
// the two merging animals are never missing from a save.
void PlayerCellsManager::RequestSave() {
    records.clear();
    for (int index = 0; index < static_cast<int>(cells.size()); ++index) {
        const Cell* cell = cells[static_cast<std::size_t>(index)].Get();
        if (!cell) continue;
        if (cell->HasAnimal()) {
            records.emplace_back(index, cell->GetAnimal()->GetPowerIndex());
        } else if (cell->IsBorrowed()) {
            records.emplace_back(index, cell->GetBorrowedPower());
        }
    }
    Events::RequestPlayerCellsSave.Call(records);
}

}  // namespace Vossary
