/*
 * Drives a three-cell board through purchases, a move and a merge, and checks after each step how
 * many puffs are active and where they stand. The steps share one board and build on each other:
 * the cells filled by the purchases are the ones later moved and merged. Puffs are run out after
 * each purchase, so every count covers one action alone.
 */
#include <gtest/gtest.h>

#include "framework/pool/PoolsManager.hpp"
#include "game/board/Cell.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/feedback/FeedbackTypes.hpp"
#include "game/feedback/PoofParticleManager.hpp"
#include "tests/state/StateFixture.hpp"

using Engine::GameObject;
using Engine::Vec3;
using Pellum::Pool::PoolsManager;
using Vossary::Cell;
using Vossary::PlayerCellsManager;
using Vossary::PoofParticle;

namespace {

// The puffs as the board raises them: one per bought animal and one per completed merge.
class BoardPuffsTest : public Testing::StateFixture {
public:
    BoardPuffsTest() {
        Vossary::RegisterFeedbackTypes();
        AddSettings(1, 1);
        AddAnimalTemplates();
        AddDocument("pooled/Poof", Json::parse(R"({"template": {"name": "Poof", "components": [
            {"type": "ParticleSystem", "main": {"duration": 0.5, "loop": false, "playOnAwake": false}},
            {"type": "PoofParticle"}]}})"));
        StartUp();
        GameObject::Create("CoinsManager").AddComponent<Vossary::CoinsManager>();
        GameObject::Create("PoofParticleManager").AddComponent<Vossary::PoofParticleManager>();
        board = &GameObject::Create("PlayerCellsManager").AddComponent<PlayerCellsManager>();
        // The cells stand at x = 0, 2 and 4, so a puff's position tells which cell raised it.
        for (int i = 0; i < 3; ++i) {
            GameObject& node = GameObject::Create("Cell" + std::to_string(i));
            node.GetTransform().SetPosition(Vec3(2.0f * static_cast<float>(i), 0, -3));
            board->cells.emplace_back(&node.AddComponent<Cell>());
        }
    }

    Cell& GetCell(int index) const { return *board->cells[static_cast<std::size_t>(index)]; }
    static std::vector<PoofParticle*> GetPuffs() { return PoolsManager::GetActiveElements<PoofParticle>(); }
    // Lets the puffs shown so far finish and go back to their pool.
    void LetPuffsEnd() {
        // This is 0.1 s more than the puff's 0.5 s duration. A failed ASSERT here leaves only this
        // helper, and the calling test carries on.
        Advance(0.6f);
        ASSERT_TRUE(GetPuffs().empty());
    }

    PlayerCellsManager* board = nullptr;
};

TEST_F(BoardPuffsTest, APurchaseAndACompletedMergePuffOnceEachAndAMoveDoesNot) {
    ASSERT_TRUE(board->TrySpawnAnimalInEmptyCell());
    ASSERT_EQ(GetPuffs().size(), 1u);
    EXPECT_EQ(GetPuffs().front()->GetPosition(), GetCell(0).GetPosition());
    LetPuffsEnd();

    ASSERT_TRUE(board->TrySpawnAnimalInEmptyCell());
    ASSERT_EQ(GetPuffs().size(), 1u);
    EXPECT_EQ(GetPuffs().front()->GetPosition(), GetCell(1).GetPosition());
    LetPuffsEnd();

    // Cell 1's animal goes to cell 2, which leaves cells 0 and 2 as the pair for the merge below.
    board->MoveCell(GetCell(1), GetCell(2));
    Frame();
    EXPECT_TRUE(GetPuffs().empty());

    board->MergeCell(GetCell(0), GetCell(2));
    EXPECT_TRUE(GetPuffs().empty());  // not when the merge starts
    // Long enough for the merge to complete, yet well short of the puff's 0.5 s, so the puff is
    // still active when counted.
    Advance(0.1f);
    ASSERT_EQ(GetPuffs().size(), 1u);
    EXPECT_EQ(GetPuffs().front()->GetPosition(), GetCell(2).GetPosition());
    ASSERT_TRUE(GetCell(2).HasAnimal());
    EXPECT_EQ(GetCell(2).GetAnimal()->GetPowerIndex(), 1);
}

}  // namespace
