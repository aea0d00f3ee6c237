// Whole races on a small field with real physics, and the walking and eating of single animals.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/pool/PoolsManager.hpp"
#include "game/economy/RewardInfo.hpp"
#include "tests/race/RaceFixture.hpp"

using Engine::Vec3;
using Pellum::Events;
using Pellum::Handler;
using Testing::RaceContent::SpawnFood;
using Vossary::Animal;
using Vossary::Food;

namespace {

using RaceTest = Testing::RaceFixture;

// Runs complete races from tables of starting positions and compares the final score with
// everything that should follow from it: events, coins, progress, animal states and the food list.
// Each row resets the field, spawns foods and animals, lets a frame register the food, and only
// then starts the race. Physics and the animals' own states do the rest until AllFoodEaten
// arrives. The rows share one scene and its managers, so they also show that a reset leaves
// nothing behind that would disturb the next race.
struct FoodSpot {
    Vec3 position;
    int pieces;
};

// One race: where both sides start, where the food lies, and which side must win. The exact score
// is left open, as only its comparison decides.
struct RaceCase {
    std::string name;
    std::vector<Vec3> players;
    std::vector<Vec3> enemies;
    std::vector<FoodSpot> foods;
    bool playerWins;
};

TEST_F(RaceTest, AWholeRaceIsDecidedByTheCountsOnceAndEveryAnimalEndsInItsFinalState) {
    // Numbers and distance favour one side in the first two rows: three animals 3 away from the
    // middle line against one that is 7 away. In the third row each animal starts 2.5 from its own
    // single piece, so the score should be 1 : 1.
    const std::vector<RaceCase> cases = {
        {"more player animals, nearer",
         {{-1, 0, -3}, {0, 0, -3}, {1, 0, -3}},
         {{0, 0, 7}},
         {{{-2, 0, 0}, 3}, {{2, 0, 0}, 3}},
         true},
        {"more enemy animals, nearer",
         {{0, 0, -7}},
         {{-1, 0, 3}, {0, 0, 3}, {1, 0, 3}},
         {{{-2, 0, 0}, 3}, {{2, 0, 0}, 3}},
         false},
        {"one piece each: a tie goes to the player",
         {{0, 0, -4}},
         {{0, 0, 4}},
         {{{0, 0, -1.5f}, 1}, {{0, 0, 1.5f}, 1}},
         true},
    };
    for (const RaceCase& test : cases) {
        SCOPED_TRACE(test.name);
        Events::RequestForceReset.Call();  // a fresh attempt: flags, pools, sides and food list
        std::vector<Food*> foods;
        int totalPieces = 0;
        for (const FoodSpot& spot : test.foods) {
            foods.push_back(&SpawnFood(spot.position, spot.pieces));
            totalPieces += spot.pieces;
        }
        std::vector<Animal*> players;
        std::vector<Animal*> enemies;
        // The sign of z sets the facing: players start at negative z and look towards positive z,
        // enemies the other way round.
        for (const Vec3& at : test.players) players.push_back(&PlaceAnimal(at));
        for (const Vec3& at : test.enemies) enemies.push_back(&PlaceAnimal<Vossary::Animal2>(at));
        Frame();  // the food registers at its first frame
        // Coins are compared as a difference, so what earlier rows paid does not matter.
        const int coinsBefore = Vossary::CoinsManager::GetInstance()->GetCoinsCount();

        // Created after the reset and the placing, so it records only this row's race.
        Testing::EventRecorder events;
        StartRace();
        // No frame runs between the start and these checks, so the start event itself must switch
        // the animals to walking and free their bodies from the kinematic state.
        for (Animal* animal : players) {
            EXPECT_TRUE(animal->IsInState<Animal::AnimalStateWalkToFood>());
            EXPECT_FALSE(GetBody(*animal).IsKinematic());
            EXPECT_TRUE(GetAnimator(*animal).GetBool(Animal::WalkHash));
        }
        // Stops the test if the food is not finished within 30 simulated seconds, since the totals
        // below hold only for a decided race.
        ASSERT_TRUE(RunUntil([&] { return events.Count("AllFoodEaten") > 0; }, 30));
        Advance(2);  // nothing more happens once the race is decided

        const int player = Vossary::PlayerAnimalsManager::GetInstance()->GetEatenCount();
        const int enemy = Vossary::EnemyAnimalsManager::GetInstance()->GetEatenCount();
        // Each piece counts once and for one side: 6 in the first two rows, 2 in the third.
        EXPECT_EQ(player + enemy, totalPieces);
        // The comparison includes equality, which gives the 1 : 1 race to the player.
        EXPECT_EQ(player >= enemy, test.playerWins) << player << " : " << enemy;
        EXPECT_EQ(events.Count("AllFoodEaten"), 1);
        EXPECT_EQ(events.Count("GameSucceed"), test.playerWins ? 1 : 0);
        EXPECT_EQ(events.Count("GameLosed"), test.playerWins ? 0 : 1);
        EXPECT_EQ(events.Count("FoodEaten"), static_cast<int>(foods.size()));
        // Bites of one piece each: one score change per piece, one payment per player's piece.
        EXPECT_EQ(events.Count("ProgressChanged"), totalPieces);
        EXPECT_EQ(events.Count("PlayerAnimalEat"), player);
        for (const Animal* eater : events.playerEaters)
            EXPECT_NE(std::find(players.begin(), players.end(), eater), players.end());
        // At 5 coins a piece, a player side that ate 4 pieces must end 20 coins richer.
        EXPECT_EQ(Vossary::CoinsManager::GetInstance()->GetCoinsCount(),
                  coinsBefore + player * Testing::RewardPerPiece);
        // The balance grows without this event, so a listener that relies on it alone learns
        // nothing of these payments during the race.
        EXPECT_EQ(events.Count("CoinsCountChanged"), 0);
        // Progress is the player's share of all pieces, 0.5 for the 1 : 1 race.
        EXPECT_FLOAT_EQ(Vossary::ProgressManager::GetInstance()->GetPlayerProgress(),
                        static_cast<float>(player) / static_cast<float>(totalPieces));

        for (const Food* food : foods) {
            EXPECT_TRUE(food->IsEaten());
            for (const auto& piece : food->pieces) EXPECT_FALSE(piece->IsActiveSelf());
        }
        // Eaten foods leave the manager's list although their objects still exist, which is why
        // the row destroys them itself at the end.
        EXPECT_TRUE(Vossary::FoodManager::GetInstance()->GetFoodList().empty());
        // The animals, by contrast, stay with their managers after the race and are there to take
        // their final state.
        EXPECT_EQ(Vossary::PlayerAnimalsManager::GetInstance()->GetAnimals().size(), players.size());
        EXPECT_EQ(Vossary::EnemyAnimalsManager::GetInstance()->GetAnimals().size(), enemies.size());
        for (Animal* animal : players) {
            // Checking both states on each animal proves that it is in the one and not in the
            // other.
            EXPECT_EQ(animal->IsInState<Animal::AnimalStateWin>(), test.playerWins);
            EXPECT_EQ(animal->IsInState<Animal::AnimalStateLose>(), !test.playerWins);
            EXPECT_TRUE(GetBody(*animal).IsKinematic());
        }
        for (Animal* animal : enemies) {
            EXPECT_EQ(animal->IsInState<Animal::AnimalStateWin>(), !test.playerWins);
            EXPECT_EQ(animal->IsInState<Animal::AnimalStateLose>(), test.playerWins);
        }
        for (Food* food : foods) Engine::Destroy(food->GetGameObject());
    }
    // The same managers have gone through three resets and three races by now, so a handler added
    // again without being removed would have shown up in the log.
    EXPECT_FALSE(Engine::ErrorLog::Contains("duplicate subscription"));
}

}  // namespace
