/*
 * Checks how the player's animals travel between the board and the preferences store. Most tests
 * prepare or delete the PlayerAnimals entry and then compare the cell powers or the saved records
 * with what they expect. The entry has to be set before the board is rebuilt, because the new
 * board is filled from it. One test goes the other way and follows the stored text while animals
 * are bought and merged.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/utils/PrefsX.hpp"
#include "game/race/Animals.hpp"
#include "tests/board/BoardFixture.hpp"

using Vossary::CellData;
using Vossary::PlayerCellsSaveManager;
using Vossary::PrefsKeys;

namespace {

using PlayerCellsSaveManagerTest = Testing::BoardFixture;

TEST_F(PlayerCellsSaveManagerTest, AFirstStartHasOneAnimal1InCellZero) {
    store.DeleteKey(PrefsKeys::PlayerAnimals);
    Reset();
    // Power 0 is an Animal1 standing in the cell; a free cell shows as Empty.
    EXPECT_EQ(GetPowers(), (std::vector<int>{0, Empty, Empty, Empty}));
    EXPECT_EQ(typeid(*GetAnimal(0)), typeid(Vossary::Animal1));
    EXPECT_FALSE(store.HasKey(PrefsKeys::PlayerAnimals)) << "a rebuild stores nothing";
}

TEST_F(PlayerCellsSaveManagerTest, AStoredEmptyListGivesAnEmptyBoard) {
    StartWithBoard("");
    EXPECT_EQ(GetPowers(), (std::vector<int>(CellsCount, Empty)));
    EXPECT_EQ(GetActiveAnimalsCount(), 0);
}

TEST_F(PlayerCellsSaveManagerTest, TheDefaultIsHandedOutAsAFreshCopy) {
    store.DeleteKey(PrefsKeys::PlayerAnimals);
    std::vector<CellData> data = PlayerCellsSaveManager::GetSavedCellsData();
    data[0].p = 4;
    data.emplace_back(1, 1);
    EXPECT_EQ(PlayerCellsSaveManager::GetSavedCellsData(), (std::vector<CellData>{CellData(0, 0)}));
    EXPECT_EQ(PlayerCellsSaveManager::DefaultAnimalsData, (std::vector<CellData>{CellData(0, 0)}));
}

TEST_F(PlayerCellsSaveManagerTest, TheStoredTextFollowsBuyBuyAndMerge) {
    store.DeleteKey(PrefsKeys::PlayerAnimals);
    Reset();
    store.SetInt(PrefsKeys::Coins, 1000);
    std::vector<std::string> texts;
    // Compares the number of stored records with the occupied cells; a missing key reads as an
    // empty list, so it matches only an empty board.
    auto recordsMatchTheBoard = [&] {
        const auto records = Pellum::Utils::PrefsX::GetList<CellData>(PrefsKeys::PlayerAnimals, {});
        int occupied = 0;
        for (int index = 0; index < CellsCount; ++index) occupied += GetCell(index).HasAnimal() ? 1 : 0;
        return static_cast<int>(records.size()) == occupied;
    };

    ASSERT_TRUE(board->TrySpawnAnimalInEmptyCell());
    texts.push_back(GetStoredBoard());
    EXPECT_TRUE(recordsMatchTheBoard());
    ASSERT_TRUE(board->TrySpawnAnimalInEmptyCell());
    texts.push_back(GetStoredBoard());
    EXPECT_TRUE(recordsMatchTheBoard());
    // The animal of cell 2 joins the one in cell 1: two of power 0 become one of power 1, and cell
    // 2 loses its record.
    board->MergeCell(GetCell(2), GetCell(1));
    Advance(Testing::MergeAnimationTime * 2);
    texts.push_back(GetStoredBoard());
    EXPECT_TRUE(recordsMatchTheBoard());

    EXPECT_EQ(texts, (std::vector<std::string>{
                         R"({"list":[{"i":0,"p":0},{"i":1,"p":0}]})",
                         R"({"list":[{"i":0,"p":0},{"i":1,"p":0},{"i":2,"p":0}]})",
                         R"({"list":[{"i":0,"p":0},{"i":1,"p":1}]})",
                     }));

    Reset();
    EXPECT_EQ(GetPowers(), (std::vector<int>{0, 1, Empty, Empty})) << "the next level starts from the store";
}

}  // namespace
