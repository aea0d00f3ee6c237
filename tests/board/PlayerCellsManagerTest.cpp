/*
 * Calls the player's board manager directly, without pointer input, to check buying, moving,
 * merging and restoring. A purchase takes its price from the stored purchase count, pays, places a
 * power-0 animal in the lowest free cell and saves. A merge empties both cells at once, reserves
 * the target, and places and saves the new animal only when its sequence ends, so tests must
 * advance time. The fixture collects saves, vibrations and animal events, which are checked along
 * with the live cells and the stored text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/race/AnimalStates.hpp"
#include "game/race/Animals.hpp"
#include "platform/engine/Subscriptions.hpp"
#include "tests/board/BoardFixture.hpp"

using Pellum::Events;
using Pellum::Pool::PoolsManager;
using Vossary::Animal;
using Vossary::PrefsKeys;

namespace {

using PlayerCellsManagerTest = Testing::BoardFixture;

// The price a handler of the coins change reads in the middle of a purchase.
struct PriceProbe {
    // Not owned; it must live as long as the probe is subscribed.
    Vossary::PlayerCellsManager* board;
    // Stays 0 if the event never fires, so a missing notification cannot look like the expected
    // price of 10.
    int price = 0;
    void OnCoinsCountChanged() { price = board->GetNextPriceForAnimalSpawn(); }
};

TEST_F(PlayerCellsManagerTest, ThePriceGrowsLinearlyAndRoundsHalvesToEven) {
    struct Case {
        int start;
        int step;
        float multiplier;
        int purchases;
        int price;
    };
    const Case cases[] = {
        {10, 5, 1.5f, 0, 10}, {10, 5, 1.5f, 1, 18},    {10, 5, 1.5f, 2, 25}, {10, 5, 1.5f, 3, 32},
        {10, 5, 1.5f, 4, 40}, {100, 50, 1.5f, 2, 250}, {7, 3, 123.0f, 0, 7}, {0, 1, 0.5f, 5, 2},
    };
    auto& balance = GetSettings().gameBalanceSettings;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.start << " + " << c.multiplier << " x " << c.step << " x " << c.purchases);
        balance.buyAnimalStartPrice = c.start;
        balance.buyAnimalAdditionalPrice = c.step;
        balance.buyAnimalAdditionalPriceMultiplier = c.multiplier;
        // The count is read from the store, so any point of the price curve can be set without
        // buying.
        store.SetInt(PrefsKeys::PurchasedAnimalsCount, c.purchases);
        EXPECT_EQ(board->GetNextPriceForAnimalSpawn(), c.price);
    }
}

// Either obstacle alone is enough to refuse: a full board despite 1000 coins, or 9 coins against a
// price of 10. Coins, count, board and events must all stay as they were.
TEST_F(PlayerCellsManagerTest, APurchaseThatCannotHappenChangesNothing) {
    struct Case {
        const char* what;
        const char* board;
        int coins;
    };
    const Case cases[] = {
        {"every cell holds an animal, coins to spare",
         R"({"i":0,"p":0},{"i":1,"p":0},{"i":2,"p":1},{"i":3,"p":2})", 1000},
        {"a free cell, one coin short", R"({"i":0,"p":0})", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWithBoard(c.board);
        store.SetInt(PrefsKeys::Coins, c.coins);
        // A count of 0 makes the next price the start price, which the one-coin-short case depends
        // on.
        store.SetInt(PrefsKeys::PurchasedAnimalsCount, 0);
        const std::vector<int> before = GetPowers();
        saves = 0;

        EXPECT_FALSE(board->IsSpawnAvailable());
        EXPECT_FALSE(board->TrySpawnAnimalInEmptyCell());
        EXPECT_EQ(coins->GetCoinsCount(), c.coins);
        // The fallback of -1 makes a missing key fail too, instead of passing as zero.
        EXPECT_EQ(store.GetInt(PrefsKeys::PurchasedAnimalsCount, -1), 0);
        EXPECT_EQ(GetPowers(), before);
        EXPECT_EQ(saves, 0);
        EXPECT_TRUE(spawned.empty());
    }
}

TEST_F(PlayerCellsManagerTest, APurchaseWithExactlyThePricePaysCountsPlacesAndSaves) {
    StartWithBoard(R"({"i":0,"p":0})");
    store.SetInt(PrefsKeys::Coins, 10);
    PriceProbe probe{board};
    bool bought = false;
    {
        // Limited to this block, so the subscription ends before the probe does.
        Engine::Subscriptions listening;
        listening.Add(Events::CoinsCountChanged, &probe, &PriceProbe::OnCoinsCountChanged);
        bought = board->TrySpawnAnimalInEmptyCell();
    }

    ASSERT_TRUE(bought);
    EXPECT_EQ(coins->GetCoinsCount(), 0);
    EXPECT_EQ(probe.price, 10) << "the counter moves only after the payment";
    EXPECT_EQ(store.GetInt(PrefsKeys::PurchasedAnimalsCount, 0), 1);
    // The count is now 1, so the price is 10 + 7.5 = 17.5, rounded to 18.
    EXPECT_EQ(board->GetNextPriceForAnimalSpawn(), 18);
    ASSERT_NE(GetAnimal(1), nullptr);
    EXPECT_EQ(typeid(*GetAnimal(1)), typeid(Vossary::Animal1));
    EXPECT_EQ(GetAnimal(1)->GetPosition(), GetCellPosition(1));
    EXPECT_TRUE(GetAnimal(1)->IsInState<Animal::AnimalStateWaitForStartGameEvent>());
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], GetAnimal(1));
    EXPECT_EQ(GetStoredBoard(), R"({"list":[{"i":0,"p":0},{"i":1,"p":0}]})");
}

// After the move cells 0 and 2 are free. The animal must go to cell 0, although cell 2 was emptied
// last.
TEST_F(PlayerCellsManagerTest, ABoughtAnimalGoesToTheLowestEmptyCellNotTheLastEmptied) {
    StartWithBoard(R"({"i":1,"p":0},{"i":2,"p":1})");
    board->MoveCell(GetCell(2), GetCell(3));  // cell 2 is now the most recently emptied
    store.SetInt(PrefsKeys::Coins, 100);

    ASSERT_TRUE(board->TrySpawnAnimalInEmptyCell());
    EXPECT_EQ(GetPowers(), (std::vector<int>{0, 0, Empty, 1}));
}

// A bought animal has power 0 and the animals on these boards have 1 to 3, so the 0 in the
// expected powers marks the cell that was filled.
TEST_F(PlayerCellsManagerTest, APurchaseFindsTheOnlyFreeCellWhereverItIs) {
    struct Case {
        const char* board;
        std::vector<int> powers;
    };
    const std::vector<Case> cases = {
        {R"({"i":0,"p":1},{"i":1,"p":2},{"i":2,"p":3})", {1, 2, 3, 0}},  // the last cell
        {R"({"i":1,"p":1},{"i":2,"p":2},{"i":3,"p":3})", {0, 1, 2, 3}},  // the first
        {R"({"i":0,"p":1},{"i":1,"p":2},{"i":3,"p":3})", {1, 2, 0, 3}},  // one in between
    };
    for (const Case& test : cases) {
        StartWithBoard(test.board);
        // Far above the price, so only the search for a cell decides the result, even if the price
        // has grown from case to case.
        store.SetInt(PrefsKeys::Coins, 1000);
        EXPECT_TRUE(board->TrySpawnAnimalInEmptyCell()) << test.board;
        EXPECT_EQ(GetPowers(), test.powers) << test.board;
        EXPECT_FALSE(board->IsSpawnAvailable()) << test.board << ": the board is full";
    }
}

TEST_F(PlayerCellsManagerTest, MovingSavesAndPutsTheSameAnimalOnTheTargetCell) {
    StartWithBoard(R"({"i":0,"p":2})");
    Animal* animal = GetAnimal(0);
    // Puts the animal into the state a drag would leave it in, so the checks show that MoveCell
    // itself ends the drag.
    animal->EnterDragState();
    saves = 0;
    vibrations = 0;

    // Source and target are the same cell here. The move must not clear the cell after filling it,
    // and it still saves and vibrates like any other move.
    board->MoveCell(GetCell(0), GetCell(0));
    EXPECT_EQ(GetAnimal(0), animal) << "dropped back onto its own cell";
    EXPECT_TRUE(animal->IsInState<Animal::AnimalStateWaitForStartGameEvent>());

    board->MoveCell(GetCell(0), GetCell(3));
    EXPECT_EQ(GetAnimal(3), animal);
    EXPECT_FALSE(GetCell(0).HasAnimal());
    EXPECT_EQ(animal->GetPosition(), GetCellPosition(3));
    EXPECT_EQ(saves, 2);
    EXPECT_EQ(vibrations, 2);
    EXPECT_EQ(GetStoredBoard(), R"({"list":[{"i":3,"p":2}]})");
}

// Follows one merge through its stages: both cells lose their animals at the call, the target
// stays reserved during the animation, and the new animal, the save and the return to the pools
// come at the end.
TEST_F(PlayerCellsManagerTest, TwoPowerFourAnimalsMergeIntoOnePowerFiveAfterTheMergeTime) {
    StartWithBoard(R"({"i":0,"p":4},{"i":1,"p":4})");
    Animal* first = GetAnimal(0);
    Animal* second = GetAnimal(1);
    first->playAnimationWhileMerge = true;
    saves = 0;

    board->MergeCell(GetCell(0), GetCell(1));
    EXPECT_TRUE(first->IsInState<Animal::AnimalStateMerge>());
    EXPECT_TRUE(second->IsInState<Animal::AnimalStateMerge>());
    EXPECT_FALSE(GetCell(0).HasAnimal());
    EXPECT_FALSE(GetCell(1).HasAnimal());
    EXPECT_TRUE(GetCell(1).IsBorrowed());
    EXPECT_EQ(saves, 0) << "saved when the merged animal lands";
    // Until the landing the store still describes both animals, so a reset in between can restore
    // them.
    EXPECT_EQ(GetStoredBoard(), R"({"list":[{"i":0,"p":4},{"i":1,"p":4}]})");

    Advance(Testing::MergeAnimationTime * 0.8f);
    EXPECT_TRUE(merged.empty()) << "the first animal plays its merge animation";

    // Together with the 0.8 above this makes 1.2 merge times, so the end of the merge lies between
    // the two checks.
    Advance(Testing::MergeAnimationTime * 0.4f);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(GetAnimal(1), merged[0]);
    // Type numbers run one ahead of powers: power 0 is Animal1, power 5 is Animal6.
    EXPECT_EQ(typeid(*merged[0]), typeid(Vossary::Animal6));
    EXPECT_EQ(GetPowers(), (std::vector<int>{Empty, 5, Empty, Empty}));
    EXPECT_FALSE(GetCell(1).IsBorrowed());
    EXPECT_FALSE(first->GetGameObject().IsActiveSelf()) << "both merged animals are back in their pools";
    EXPECT_FALSE(second->GetGameObject().IsActiveSelf());
    EXPECT_EQ(GetActiveAnimalsCount(), 1);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(GetStoredBoard(), R"({"list":[{"i":1,"p":5}]})");
}

// The flags are set to opposite values, so the test fails if the target animal's flag decides the
// timing.
TEST_F(PlayerCellsManagerTest, AMergeWithoutTheMergeAnimationCompletesAtTheFirstFrame) {
    StartWithBoard(R"({"i":2,"p":0},{"i":3,"p":0})");
    GetAnimal(2)->playAnimationWhileMerge = false;
    GetAnimal(3)->playAnimationWhileMerge = true;  // only the dragged animal's flag counts

    board->MergeCell(GetCell(2), GetCell(3));
    EXPECT_TRUE(merged.empty()) << "the completion runs in the sequence, not in the call";
    Frame();
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(GetPowers(), (std::vector<int>{Empty, Empty, Empty, 1}));
}

// Two animals in the middle of a merge stay out of the race at its start. Their successor must
// join by itself on landing, or it would stand on the board while the race runs.
TEST_F(PlayerCellsManagerTest, AMergeThatCompletesDuringTheRaceSendsTheNewAnimalIntoIt) {
    StartWithBoard(R"({"i":0,"p":1},{"i":1,"p":1},{"i":2,"p":3})");
    Animal* bystander = GetAnimal(2);
    GetAnimal(0)->playAnimationWhileMerge = true;
    board->MergeCell(GetCell(0), GetCell(1));

    Events::RequestGameStart.Call();
    ASSERT_EQ(joinedRace.size(), 1u) << "the merging animals do not hear the start";
    EXPECT_EQ(joinedRace[0], bystander);

    Advance(Testing::MergeAnimationTime * 1.5f);
    ASSERT_EQ(merged.size(), 1u);
    ASSERT_EQ(joinedRace.size(), 2u);
    EXPECT_EQ(joinedRace[1], merged[0]);
    EXPECT_EQ(merged[0]->GetPowerIndex(), 2);
}

TEST_F(PlayerCellsManagerTest, AResetDuringAMergeRebuildsBothAnimalsFromTheLastSave) {
    StartWithBoard(R"({"i":0,"p":2},{"i":1,"p":2})");
    GetAnimal(0)->playAnimationWhileMerge = true;
    board->MergeCell(GetCell(0), GetCell(1));
    // Lets the sequence run for a frame, so the reset meets a merge that is under way.
    Frame();
    saves = 0;

    Reset();
    // Waits past the time the merge would have ended, so a sequence that outlived the reset would
    // show up here.
    Advance(Testing::MergeAnimationTime * 2);
    EXPECT_TRUE(merged.empty()) << "the merge sequence died with the reset";
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(GetStoredBoard(), R"({"list":[{"i":0,"p":2},{"i":1,"p":2}]})");
    for (int index = 0; index < CellsCount; ++index) EXPECT_FALSE(GetCell(index).IsBorrowed()) << index;
    EXPECT_EQ(GetPowers(), (std::vector<int>{2, 2, Empty, Empty})) << "no merged animal";
    EXPECT_EQ(GetActiveAnimalsCount(), 2);
}

// Paying comes before placing: a placement that throws must not leave the coins paid.
TEST_F(PlayerCellsManagerTest, APurchaseThatFailsHalfWayTakesItsPaymentBack) {
    StartWithBoard(R"({"i":0,"p":0})");
    store.SetInt(PrefsKeys::Coins, 100);
    const std::string boardBefore = GetStoredBoard();
    // Throws from inside the spawn event, which comes after the payment, to make the purchase fail
    // half-way.
    struct Thrower {
        void OnAnimalSpawned(Animal*) { throw std::runtime_error("placing failed"); }
    } thrower;
    {
        // Ends with the block, so later events do not reach the thrower.
        Engine::Subscriptions listening;
        listening.Add(Events::AnimalSpawned, &thrower, &Thrower::OnAnimalSpawned);
        EXPECT_THROW(board->TrySpawnAnimalInEmptyCell(), std::runtime_error);
    }
    EXPECT_EQ(coins->GetCoinsCount(), 100);
    EXPECT_EQ(store.GetInt(PrefsKeys::PurchasedAnimalsCount, 0), 0);
    EXPECT_EQ(GetStoredBoard(), boardBefore);
}

// Placing the bought animal into the reserved cell would lose it when the merge lands there.
TEST_F(PlayerCellsManagerTest, APurchaseDuringAMergeSkipsTheReservedCell) {
    // Cells 1 and 0 merge into cell 0, cell 3 is taken, and cells 1 and 2 are open for purchases.
    // The first goes to cell 1, the second to cell 2, and the third must be refused without
    // payment.
    StartWithBoard(R"({"i":0,"p":0},{"i":1,"p":0},{"i":3,"p":4})");
    store.SetInt(PrefsKeys::Coins, 1000);
    GetAnimal(1)->playAnimationWhileMerge = true;
    board->MergeCell(GetCell(1), GetCell(0));  // cell 0 reserved, cell 1 empty

    ASSERT_TRUE(board->TrySpawnAnimalInEmptyCell());
    EXPECT_EQ(spawned.back(), GetAnimal(1));
    // Unlike an undisturbed merge, this one is saved early: the purchase writes the board, so the
    // reserved cell is recorded with its coming power of 1.
    EXPECT_EQ(GetStoredBoard(), R"({"list":[{"i":0,"p":1},{"i":1,"p":0},{"i":3,"p":4}]})")
        << "a save during the merge keeps the merged animal";
    ASSERT_TRUE(board->TrySpawnAnimalInEmptyCell());
    EXPECT_EQ(spawned.back(), GetAnimal(2));

    EXPECT_FALSE(board->HasEmptyCells()) << "only the reserved cell holds no animal";
    const int coinsBefore = coins->GetCoinsCount();
    EXPECT_FALSE(board->TrySpawnAnimalInEmptyCell());
    EXPECT_EQ(coins->GetCoinsCount(), coinsBefore);

    Advance(Testing::MergeAnimationTime * 1.5f);
    // Four animals remain: the merged one in cell 0, the two bought ones in cells 1 and 2, and the
    // power-4 one in cell 3.
    EXPECT_EQ(GetPowers(), (std::vector<int>{1, 0, 0, 4}));
    EXPECT_EQ(GetActiveAnimalsCount(), 4) << "no bought animal was lost";
}

// The newest board is the one the stored records are checked against; an older one with fewer cells
// must not place what lies beyond them.
TEST_F(PlayerCellsManagerTest, AnOlderBoardSkipsTheRecordsBeyondItsCellsWithAMessage) {
    Engine::GameObject& other = Engine::GameObject::Create("LargerBoard");
    auto& larger = other.AddComponent<Vossary::PlayerCellsManager>();
    // Fills the newer board with eight entries by going round the same four cells twice. Index 6
    // is then valid for the newer board but beyond the four cells of the fixture's own.
    for (int index = 0; index < 2 * CellsCount; ++index)
        larger.cells.emplace_back(&GetCell(index % CellsCount));
    Engine::ErrorLog::Clear();
    StartWithBoard(R"({"i":6,"p":2})");
    EXPECT_TRUE(Engine::ErrorLog::Contains("this board skips them"));
}

// Of seven records, five are dropped: cells 9 and -1, powers 6 and -1, and the second record for
// cell 0, where the first one wins. The remaining two are placed as usual.
TEST_F(PlayerCellsManagerTest, DamagedStoredRecordsAreSkippedAndReportedTheRestIsPlaced) {
    Engine::ErrorLog::Clear();
    StartWithBoard(R"({"i":0,"p":1},{"i":9,"p":0},{"i":-1,"p":0},{"i":1,"p":6},{"i":2,"p":-1},)"
                   R"({"i":0,"p":2},{"i":3,"p":3})");
    EXPECT_EQ(GetPowers(), (std::vector<int>{1, Empty, Empty, 3}));
    EXPECT_EQ(GetActiveAnimalsCount(), 2) << "the second record for cell 0 took nothing from a pool";
    const auto& entries = Engine::ErrorLog::Entries();
    ASSERT_EQ(entries.size(), 1u) << "one report for the key, not one per record";
    EXPECT_NE(entries[0].message.find("\"anim\" has 5 records"), std::string::npos) << entries[0].message;
}

}  // namespace
