/*
 * Links a board slot to its animal through a reference that reads as null once the animal is
 * destroyed, so emptiness is asked of the reference and not kept in a flag.
 */
#include "game/board/Cell.hpp"

#include "framework/core/Events.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "game/race/Animal.hpp"
#include "game/race/AnimalsTypeManager.hpp"

namespace Vossary {

Animal* Cell::GetAnimal() const {
    return animal.Get();
}

bool Cell::HasAnimal() const {
    return animal.Get() != nullptr;
}

void Cell::ResetCell() {
    isBorrowed = false;
    animal.Reset();
    ShowSelectFrame(false);
}

void Cell::InitAnimal(int powerIndex) {
    const std::type_index type = AnimalsTypeManager::GetAnimalTypeByPowerIndex(powerIndex);
    InitAnimal(static_cast<Animal&>(Pellum::Pool::PoolsManager::RetrieveElement(type)));
}

// The previous reference is overwritten without returning its animal to a pool, so callers pass an
// empty cell.
void Cell::InitAnimal(Animal& newAnimal) {
    animal = &newAnimal;
    isBorrowed = false;
    newAnimal.SetPosition(GetPosition());
    newAnimal.EnterWaitForGameState();
}

void Cell::ReleaseAnimal() {
    animal.Reset();
}

// Leaves the animal reference alone; a merge releases the cell first.
void Cell::BorrowCell(int mergedPowerIndex) {
    isBorrowed = true;
    borrowedPower = mergedPowerIndex;
}

void Cell::OnSelectCellForDrag() {
    ShowSelectFrame(true);
    Pellum::Events::RequestContiniousRigidVibration.Call();
}

void Cell::OnDeselectCellFromDrag() {
    ShowSelectFrame(false);
}

void Cell::ShowSelectFrame(bool show) {
    if (Engine::GameObject* frame = selectFrame.Get()) frame->SetActive(show);
}

}  // namespace Vossary
