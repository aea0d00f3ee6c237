#pragma once
// One slot of the player's board: holds at most one animal, places it, and shows a frame while it is
// the drop target of a drag. The cell never owns its animal; animals go back through their pools.
// Its collider is a trigger and its node lies on the "Cell" layer, both set up in the scene.
#include "framework/core/Base.hpp"
#include "platform/engine/Object.hpp"

namespace Vossary {

class Animal;

class Cell : public Pellum::Core::Base {
public:
    Engine::Ref<Engine::GameObject> selectFrame;

    // Reserved for the result of a merge that is still animating.
    bool IsBorrowed() const { return isBorrowed; }
    // The power of the animal a reservation is for; meaningful while IsBorrowed.
    int GetBorrowedPower() const { return borrowedPower; }
    // None when the cell is empty or its animal's object was destroyed.
    Animal* GetAnimal() const;
    bool HasAnimal() const;

    // Empty again; the animal, if any, is left alone.
    void ResetCell();
    // A new animal of the power from its pool; std::out_of_range outside the power list.
    void InitAnimal(int powerIndex);
    // Takes the animal, puts it on the cell and makes it wait for the race. Ends a reservation.
    void InitAnimal(Animal& animal);
    void ReleaseAnimal();
    void BorrowCell(int mergedPowerIndex);

    void OnSelectCellForDrag();
    void OnDeselectCellFromDrag();

private:
    void ShowSelectFrame(bool show);

    bool isBorrowed = false;
    int borrowedPower = 0;
    Engine::Ref<Animal> animal;
};

}  // namespace Vossary
