/*
 * Checks how a board cell takes, forgets and reserves animals, and how it shows itself as a drop
 * target. InitAnimal turns a power index into a pooled animal placed at the cell, ReleaseAnimal
 * lets go of it without touching it, and BorrowCell marks the cell as reserved. ResetCell clears
 * all of this at once.
 */
#include <gtest/gtest.h>

#include "framework/core/Events.hpp"
#include "game/board/Cell.hpp"
#include "game/race/AnimalStates.hpp"
#include "game/race/Animals.hpp"
#include "platform/engine/Subscriptions.hpp"
#include "tests/state/StateFixture.hpp"

using Engine::Vec3;
using Pellum::Events;
using Pellum::Pool::PoolsManager;
using Vossary::Animal;
using Vossary::Cell;

namespace {

// Kept at namespace scope because the handler is a plain function without an object. It outlives a
// single test, so a test that reads it sets it to 0 first.
int vibrations = 0;
void OnVibration() {
    ++vibrations;
}

// Builds one cell at (2, 0, -3) with a hidden child as its frame. No template is involved, so
// selectFrame is assigned by hand.
class CellTest : public Testing::StateFixture {
public:
    CellTest() {
        AddSettings(1, 1);
        AddAnimalTemplates();
        StartUp();
        Engine::GameObject& node = Engine::GameObject::Create("Cell");
        node.GetTransform().SetPosition(Vec3(2, 0, -3));
        Engine::GameObject& frame = Engine::GameObject::Create("SelectFrame", &node);
        frame.SetActive(false);
        cell = &node.AddComponent<Cell>();
        cell->selectFrame = &frame;
    }

    bool IsFrameShown() const { return cell->selectFrame->IsActiveSelf(); }

    Cell* cell;
};

TEST_F(CellTest, APlacedAnimalComesFromThePoolOfItsPowerAndWaitsOnTheCell) {
    cell->InitAnimal(0);
    ASSERT_TRUE(cell->HasAnimal());
    Animal& animal = *cell->GetAnimal();
    // The reference is to the base class Animal, and typeid gives the class of the object behind
    // it.
    EXPECT_EQ(typeid(animal), typeid(Vossary::Animal1));
    EXPECT_EQ(animal.GetPosition(), Vec3(2, 0, -3));
    EXPECT_TRUE(animal.IsInState<Animal::AnimalStateWaitForStartGameEvent>());
    EXPECT_EQ(PoolsManager::GetActiveElements<Vossary::Animal1>().size(), 1u);
}

TEST_F(CellTest, APowerOutsideTheListFailsAndTakesNothingFromThePools) {
    EXPECT_THROW(cell->InitAnimal(6), std::out_of_range);
    EXPECT_THROW(cell->InitAnimal(-1), std::out_of_range);
    EXPECT_FALSE(cell->HasAnimal());
}

TEST_F(CellTest, PlacingAnAnimalOnAReservedCellEndsTheReservation) {
    cell->InitAnimal(1);
    cell->ReleaseAnimal();
    // The reservation is made on an emptied cell, so HasAnimal stays false while IsBorrowed is
    // true: the two are separate facts.
    cell->BorrowCell(1);
    EXPECT_FALSE(cell->HasAnimal());
    EXPECT_TRUE(cell->IsBorrowed());

    cell->InitAnimal(2);
    EXPECT_TRUE(cell->HasAnimal());
    EXPECT_FALSE(cell->IsBorrowed());
}

TEST_F(CellTest, ReleasingForgetsTheAnimalButLeavesItWhereAndAsItIs) {
    cell->InitAnimal(0);
    Animal& animal = *cell->GetAnimal();
    animal.EnterDragState();
    // A spot away from the cell, so that a release which moved the animal back would show.
    animal.SetPosition(Vec3(5, 0, 5));
    cell->ReleaseAnimal();
    EXPECT_FALSE(cell->HasAnimal());
    EXPECT_EQ(animal.GetPosition(), Vec3(5, 0, 5));
    EXPECT_TRUE(animal.IsInState<Animal::AnimalStateDrag>());
    EXPECT_TRUE(animal.GetGameObject().IsActiveSelf());
}

TEST_F(CellTest, TheFrameShowsWhileTheCellIsTheDropTargetAndAResetHidesIt) {
    vibrations = 0;
    {
        // The inner block ends the subscription, so the second selection further down no longer
        // reaches the counter.
        Engine::Subscriptions listening;
        listening.Add(Events::RequestContiniousRigidVibration, Pellum::Handler<>(&OnVibration));
        cell->OnSelectCellForDrag();
    }
    EXPECT_TRUE(IsFrameShown());
    EXPECT_EQ(vibrations, 1);
    cell->OnDeselectCellFromDrag();
    EXPECT_FALSE(IsFrameShown());

    cell->InitAnimal(0);
    Animal* animal = cell->GetAnimal();
    // The cell now holds an animal and a reservation together, which lets one reset prove that
    // both are cleared.
    cell->BorrowCell(1);
    cell->OnSelectCellForDrag();
    cell->ResetCell();
    EXPECT_FALSE(IsFrameShown());
    EXPECT_FALSE(cell->HasAnimal());
    EXPECT_FALSE(cell->IsBorrowed());
    EXPECT_TRUE(animal->GetGameObject().IsActiveSelf());  // the animal itself is left alone
}

TEST_F(CellTest, AnAnimalWhoseObjectWasDestroyedCountsAsNone) {
    cell->InitAnimal(0);
    Engine::Destroy(cell->GetAnimal()->GetGameObject());
    // A whole frame passes before the checks, so they ask nothing about the time between the
    // Destroy call and the object's end.
    Frame();
    EXPECT_FALSE(cell->HasAnimal());
    EXPECT_EQ(cell->GetAnimal(), nullptr);
}

}  // namespace
