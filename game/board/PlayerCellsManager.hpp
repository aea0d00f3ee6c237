#pragma once
// The player's board: a fixed list of cells set in the scene. It sells power-0 animals into empty
// cells at a price that grows with every purchase ever made, carries out the moves and merges the drag
// manager decided on, and rebuilds itself from the stored board after every level reset. Every change
// of the board ends in a save request that carries the board's records; a merge is saved when its
// animal lands.
#include <vector>

#include "framework/utils/BaseSingleton.hpp"
#include "game/state/CellData.hpp"
#include "game/state/GameSettings.hpp"
#include "platform/engine/Object.hpp"

namespace Vossary {

class Animal;
class Cell;

class PlayerCellsManager : public Pellum::Utils::BaseSingleton<PlayerCellsManager> {
public:
    // The board order: buying fills the lowest index first, and the index is what the store records.
    std::vector<Engine::Ref<Cell>> cells;

    int GetNextPriceForAnimalSpawn() const;
    // A cell that holds no animal and is not reserved for a merge in flight.
    bool HasEmptyCells() const;
    bool IsSpawnAvailable() const;
    // Pays and places a power-0 animal; false, with nothing changed, when there is no room or too few
    // coins.
    bool TrySpawnAnimalInEmptyCell();

    // `fromCell` and `toCell` may be the same cell: the animal is put back onto it.
    void MoveCell(Cell& fromCell, Cell& toCell);
    // Both cells hold an animal of the same power. The merged animal lands in `toCell` when the merge
    // sequence completes; until then `toCell` is reserved and both cells are empty.
    void MergeCell(Cell& fromCell, Cell& toCell);

    void OnAfterGenerationReset();

protected:
    void OnCreate() override;

private:
    // The first cell in board order that HasEmptyCells counts; null when there is none.
    Cell* FindEmptyCell() const;
    void SpawnAnimalInEmptyCell();
    void CompleteMerge(Animal& animal1, Animal& animal2, Cell& toCell);
    // Places the stored records that pass the record check.
    void PlaceSavedAnimals();
    // RequestPlayerCellsSave with the board's records.
    void RequestSave();

    std::vector<CellData> records;  // of the last save request; its room is kept

    const GameSettings::GameBalanceSettings* settings = nullptr;
    const GameSettings::CharacterSettings* characterSettings = nullptr;
};

}  // namespace Vossary
