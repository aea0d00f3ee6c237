/*
 * Plays whole pointer drags on a four-cell board and checks where the animals land, which cell
 * frames show, and how often the board saves and vibrates. A test starts from stored records,
 * where i is a cell index and p a power, then presses, moves and releases, or lets Drag do all
 * three. The fixture's counters and event lists keep running, so a test clears those it measures
 * after building the board. Merges and glides finish only when the test advances time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/race/AnimalStates.hpp"
#include "tests/board/BoardFixture.hpp"

using Pellum::Events;
using Vossary::Animal;

namespace {

// Every drag here goes through the real input path: pointer feed, touch pad, input manager, camera
// rays against the cells' triggers and the ground.
using DragAndDropTest = Testing::BoardFixture;

// The last target counts at release. Leaving both layers keeps it, so {3, Nowhere} still moves to
// cell 3, while the ground clears it, so {OnGround, Nowhere} returns the animal.
TEST_F(DragAndDropTest, ADropMergesMovesOrReturnsByTheTwoRulesInOrder) {
    // Dropping an animal back onto its own cell counts as Moved, not Returned, because the board
    // saves for it.
    enum class Outcome { Merged, Moved, Returned };
    struct Case {
        const char* what;
        const char* board;
        std::vector<int> path;  // pointer targets after the press on cell 0
        Outcome outcome;
        // One entry per cell, in index order.
        std::vector<int> powersAfter;
    };
    // clang-format off
    const Case cases[] = {
        {"onto the same power", R"({"i":0,"p":0},{"i":1,"p":0})",
         {1}, Outcome::Merged, {Empty, 1, Empty, Empty}},
        {"past another power onto the same power", R"({"i":0,"p":2},{"i":1,"p":1},{"i":2,"p":2})",
         {1, 2}, Outcome::Merged, {Empty, 1, 3, Empty}},
        {"onto an empty cell", R"({"i":0,"p":3})",
         {2}, Outcome::Moved, {Empty, Empty, 3, Empty}},
        {"back onto its own cell", R"({"i":0,"p":3})",
         {OnGround, 0}, Outcome::Moved, {3, Empty, Empty, Empty}},
        {"off both layers after an empty cell", R"({"i":0,"p":1})",
         {3, Nowhere}, Outcome::Moved, {Empty, Empty, Empty, 1}},
        {"onto another power: no swap", R"({"i":0,"p":0},{"i":1,"p":1})",
         {1}, Outcome::Returned, {0, 1, Empty, Empty}},
        {"an Animal6 onto an Animal6", R"({"i":0,"p":5},{"i":1,"p":5})",
         {1}, Outcome::Returned, {5, 5, Empty, Empty}},
        {"over the ground", R"({"i":0,"p":0})",
         {2, OnGround}, Outcome::Returned, {0, Empty, Empty, Empty}},
        {"off both layers after the ground", R"({"i":0,"p":0})",
         {OnGround, Nowhere}, Outcome::Returned, {0, Empty, Empty, Empty}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithBoard(c.board);
        // Held by address, so the checks below can tell the same animal from another one of equal
        // power.
        Animal* dragged = GetAnimal(0);
        saves = 0;
        merged.clear();

        Drag(0, c.path);
        // A merge lands and saves only at the end of its animation; without this wait the Merged
        // cases would see neither.
        Advance(Testing::MergeAnimationTime * 2);

        EXPECT_EQ(GetPowers(), c.powersAfter);
        EXPECT_EQ(merged.size(), c.outcome == Outcome::Merged ? 1u : 0u);
        EXPECT_EQ(saves, c.outcome == Outcome::Returned ? 0 : 1);
        EXPECT_FALSE(IsAnyFrameShown());
        if (c.outcome == Outcome::Returned) {
            EXPECT_EQ(GetAnimal(0), dragged);
            EXPECT_EQ(dragged->GetPosition(), GetCellPosition(0)) << "back at once where the drag began";
            EXPECT_TRUE(dragged->IsInState<Animal::AnimalStateWaitForStartGameEvent>());
        }
        if (c.outcome == Outcome::Moved) {
            // Nowhere is not a cell, so the target is the step before it: {3, Nowhere} gives cell
            // 3. Such a path needs at least two steps.
            const int target = c.path.back() == Nowhere ? c.path[c.path.size() - 2] : c.path.back();
            EXPECT_EQ(GetAnimal(target), dragged);
            EXPECT_EQ(dragged->GetPosition(), GetCellPosition(target));
        }
    }
}

// The animal follows over time instead of jumping, so the position is compared with a tolerance
// after a wait. Height is left out.
TEST_F(DragAndDropTest, TheDraggedAnimalGlidesTowardThePointer) {
    StartWithBoard(R"({"i":0,"p":0})");
    Animal* animal = GetAnimal(0);
    Press(0);
    EXPECT_TRUE(animal->IsInState<Animal::AnimalStateDrag>());
    MoveTo(3);
    Advance(2);
    EXPECT_NEAR(animal->GetPositionX(), GetCellPosition(3).x, 0.05f);
    EXPECT_NEAR(animal->GetPositionZ(), GetCellPosition(3).z, 0.05f);
}

// The dragged animal has power 0, so cell 1 (empty), cell 3 (power 0) and its own cell are valid
// targets, and cell 2 (power 1) is not. Only entering a valid target adds a vibration, besides the
// pick-up and the final move.
TEST_F(DragAndDropTest, AFrameMarksOnlyATargetThatWouldMoveOrMergeWithOneVibrationEach) {
    StartWithBoard(R"({"i":0,"p":0},{"i":2,"p":1},{"i":3,"p":0})");
    vibrations = 0;

    Press(0);
    EXPECT_TRUE(IsFrameShown(0));
    EXPECT_EQ(vibrations, 1) << "pick-up";
    MoveTo(1);
    EXPECT_FALSE(IsFrameShown(0));
    EXPECT_TRUE(IsFrameShown(1)) << "empty";
    EXPECT_EQ(vibrations, 2);
    MoveTo(2);
    EXPECT_FALSE(IsFrameShown(1));
    EXPECT_FALSE(IsFrameShown(2)) << "another power";
    EXPECT_EQ(vibrations, 2);
    MoveTo(3);
    EXPECT_TRUE(IsFrameShown(3)) << "the same power";
    EXPECT_EQ(vibrations, 3);
    MoveTo(OnGround);
    EXPECT_FALSE(IsAnyFrameShown());
    MoveTo(0);
    EXPECT_TRUE(IsFrameShown(0)) << "its own cell again";
    EXPECT_EQ(vibrations, 4);
    Release();
    EXPECT_EQ(vibrations, 5) << "the move back onto its own cell";
}

// Power 5 is the last one, so equal powers do not merge here. The target is entered twice, the
// second time from the ground, to show that the refusal holds on re-entry.
TEST_F(DragAndDropTest, AnAnimal6NeverMarksAnotherAnimal6) {
    StartWithBoard(R"({"i":0,"p":5},{"i":1,"p":5})");
    Press(0);
    MoveTo(1);
    EXPECT_FALSE(IsFrameShown(1));
    MoveTo(OnGround);
    MoveTo(1);
    EXPECT_FALSE(IsFrameShown(1));
    Release();
    EXPECT_EQ(GetPowers(), (std::vector<int>{5, 5, Empty, Empty}));
}

TEST_F(DragAndDropTest, APressOnAnEmptyCellStartsNothingAndTheNextPressOnAnAnimalDoes) {
    StartWithBoard(R"({"i":1,"p":0})");
    Animal* animal = GetAnimal(1);
    vibrations = 0;
    Press(0);
    MoveTo(2);
    Release();
    EXPECT_EQ(vibrations, 0);
    EXPECT_FALSE(IsAnyFrameShown());
    EXPECT_EQ(GetAnimal(1), animal);
    EXPECT_FALSE(GetCell(2).HasAnimal());

    Press(OnGround);
    Release();
    EXPECT_TRUE(animal->IsInState<Animal::AnimalStateWaitForStartGameEvent>()) << "the ground is no cell";

    // Neither of the two fruitless presses may leave the input in a state that blocks this one.
    Press(1);
    EXPECT_TRUE(animal->IsInState<Animal::AnimalStateDrag>());
    EXPECT_TRUE(IsFrameShown(1));
}

TEST_F(DragAndDropTest, ACellWhoseMergeIsStillAnimatingCanBeNeitherPickedUpNorTargeted) {
    // Long enough for the merge to be still running through all the pointer steps below.
    GetSettings().characterSettings.mergeAnimationTime = 5;
    StartWithBoard(R"({"i":0,"p":0},{"i":1,"p":0},{"i":2,"p":0})");
    // Without the animation the merge would complete at the first frame and free the cell too
    // early.
    GetAnimal(0)->playAnimationWhileMerge = true;
    Drag(0, {1});
    // The rest of the test means something only while cell 1 is reserved.
    ASSERT_TRUE(GetCell(1).IsBorrowed());
    Animal* third = GetAnimal(2);
    vibrations = 0;
    saves = 0;

    Press(1);
    Release();
    EXPECT_EQ(vibrations, 0) << "nothing to pick up on the reserved cell";

    Press(2);
    MoveTo(1);
    EXPECT_FALSE(IsFrameShown(1));
    Release();
    EXPECT_EQ(GetAnimal(2), third);
    EXPECT_EQ(third->GetPosition(), GetCellPosition(2));
    EXPECT_EQ(saves, 0);

    // Longer than the merge time of 5: the merged power 1 lands in cell 1, and the third animal is
    // still in cell 2.
    Advance(6);
    EXPECT_EQ(GetPowers(), (std::vector<int>{Empty, 1, 0, Empty}));
}

TEST_F(DragAndDropTest, PlayDuringADragPutsTheAnimalBackIntoTheRaceAndIgnoresThePointerUntilTheReset) {
    StartWithBoard(R"({"i":0,"p":0},{"i":3,"p":0})");
    Animal* dragged = GetAnimal(0);
    Press(0);
    MoveTo(2);
    ASSERT_TRUE(IsFrameShown(2));
    // The animal must have left its cell, or the position check after the start would prove
    // nothing.
    ASSERT_NE(dragged->GetPosition(), GetCellPosition(0));
    saves = 0;
    vibrations = 0;

    Events::RequestGameStart.Call();
    EXPECT_EQ(dragged->GetPosition(), GetCellPosition(0));
    EXPECT_NE(std::find(joinedRace.begin(), joinedRace.end(), dragged), joinedRace.end());
    EXPECT_FALSE(dragged->IsInState<Animal::AnimalStateDrag>());
    EXPECT_FALSE(IsAnyFrameShown());
    EXPECT_EQ(GetAnimal(0), dragged);

    Release();
    // Both animals have power 0, so this drag would merge them if the pointer were still heard.
    Drag(3, {0});
    EXPECT_EQ(GetAnimal(0), dragged);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(vibrations, 0);
    EXPECT_FALSE(IsAnyFrameShown());

    Reset();
    Drag(0, {1});
    EXPECT_EQ(GetPowers(), (std::vector<int>{Empty, 0, Empty, 0})) << "dragging works again after the reset";
}

}  // namespace
