// The two sides: who joins which, the counts and the player's share, the final states and the reset.
#include <gtest/gtest.h>

#include "tests/race/RaceFixture.hpp"

using Engine::Vec3;
using Pellum::Events;
using Vossary::Animal;
using Vossary::EnemyAnimalsManager;
using Vossary::PlayerAnimalsManager;
using Vossary::ProgressManager;

namespace {

// Runs races with hand-placed animals and raises their bites directly, so no food is needed. The
// helpers read the managers afresh on each call, which lets a test compare values before and after
// a bite or a reset.
class TeamsTest : public Testing::RaceFixture {
public:
    static float Progress() { return ProgressManager::GetInstance()->GetPlayerProgress(); }
    static int PlayerCount() { return PlayerAnimalsManager::GetInstance()->GetEatenCount(); }
    static int EnemyCount() { return EnemyAnimalsManager::GetInstance()->GetEatenCount(); }
};

TEST_F(TeamsTest, AnimalsJoinTheSideOfTheFieldTheyStandOnAndNoneAtZero) {
    // The sign of z alone decides the side: 0.01 off the middle is enough to join one. The animal
    // at exactly 0 joins neither, which shows in its OnEatFood having no subscriber.
    Animal& player = PlaceAnimal(Vec3(1, 0, -0.01f));
    Animal& enemy = PlaceAnimal(Vec3(1, 0, 0.01f));
    Animal& middle = PlaceAnimal(Vec3(-1, 0, 0));
    StartRace();
    const auto& players = PlayerAnimalsManager::GetInstance()->GetAnimals();
    const auto& enemies = EnemyAnimalsManager::GetInstance()->GetAnimals();
    ASSERT_EQ(players.size(), 1u);
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(players[0].Get(), &player);
    EXPECT_EQ(enemies[0].Get(), &enemy);
    EXPECT_EQ(middle.OnEatFood.GetSubscriberCount(), 0u);
}

TEST_F(TeamsTest, TheShareIsHalfBeforeAnyoneAteThenFollowsTheCounts) {
    Animal& player = PlaceAnimal(Vec3(0, 0, -3));
    Animal& enemy = PlaceAnimal(Vec3(0, 0, 3));
    StartRace();
    // With both counts at zero the share would be 0 / 0, so this case has a fixed value of one
    // half.
    EXPECT_EQ(Progress(), 0.5f);
    player.InvokeFoodEatEvent(3);
    enemy.InvokeFoodEatEvent(1);
    EXPECT_EQ(PlayerCount(), 3);
    EXPECT_EQ(EnemyCount(), 1);
    // Three of the four pieces eaten are the player's: 3 / (3 + 1) = 0.75, which a float holds
    // exactly.
    EXPECT_EQ(Progress(), 0.75f);
}

TEST_F(TeamsTest, WithoutEnemiesTheShareIsWholeOnceThePlayerAte) {
    Animal& player = PlaceAnimal(Vec3(0, 0, -3));
    StartRace();
    player.InvokeFoodEatEvent(1);
    EXPECT_EQ(Progress(), 1.0f);
}

TEST_F(TeamsTest, ABiteOfNothingStillChangesProgressAndIsPaidForOnThePlayersSide) {
    Animal& player = PlaceAnimal(Vec3(0, 0, -3));
    Animal& enemy = PlaceAnimal(Vec3(0, 0, 3));
    StartRace();
    // Created after StartRace, so the log compared below holds just what the bites raise. The
    // order counts too: ProgressChanged comes before PlayerAnimalEat, and an enemy's bite raises
    // the first alone.
    Testing::EventRecorder events;
    player.InvokeFoodEatEvent(0);
    EXPECT_EQ(events.log, (std::vector<std::string>{"ProgressChanged", "PlayerAnimalEat"}));
    events.log.clear();
    enemy.InvokeFoodEatEvent(0);
    EXPECT_EQ(events.log, (std::vector<std::string>{"ProgressChanged"}));
}

TEST_F(TeamsTest, TheResultPutsEachSideIntoItsWinOrLoseState) {
    // In each pass the losing side bites first for 0 pieces and the winning side then for 1, so
    // the counts stand at 1 to 0 when the result is asked for.
    for (bool playerWins : {true, false}) {
        // Clears the counts and animals of the previous pass; otherwise the second pass would
        // start from 1 to 0 and end in a tie.
        Events::RequestForceReset.Call();
        Animal& player = PlaceAnimal(Vec3(0, 0, -3));
        Animal& enemy = PlaceAnimal(Vec3(0, 0, 3));
        StartRace();
        (playerWins ? enemy : player).InvokeFoodEatEvent(0);
        (playerWins ? player : enemy).InvokeFoodEatEvent(1);
        Events::AllFoodEaten.Call();  // the race result reads the two counts
        EXPECT_EQ(player.IsInState<Animal::AnimalStateWin>(), playerWins);
        EXPECT_EQ(player.IsInState<Animal::AnimalStateLose>(), !playerWins);
        EXPECT_EQ(enemy.IsInState<Animal::AnimalStateWin>(), !playerWins);
        EXPECT_EQ(enemy.IsInState<Animal::AnimalStateLose>(), playerWins);
    }
}

TEST_F(TeamsTest, AResetEmptiesBothSidesAndReusedAnimalsAreCountedOnce) {
    Animal& player = PlaceAnimal(Vec3(0, 0, -3));
    StartRace();
    player.InvokeFoodEatEvent(2);
    Events::RequestForceReset.Call();
    EXPECT_EQ(PlayerCount(), 0);
    EXPECT_EQ(EnemyCount(), 0);
    EXPECT_TRUE(PlayerAnimalsManager::GetInstance()->GetAnimals().empty());
    // The reset must also drop the manager's subscription, since the animal object lives on in the
    // pool and would otherwise carry it into the next race.
    EXPECT_EQ(player.OnEatFood.GetSubscriberCount(), 0u);

    Animal& again = PlaceAnimal(Vec3(0, 0, -3));
    // The pool has to hand out the same object again, or the checks below would say nothing about
    // reuse. With a subscription left over, the single bite would be counted twice and PlayerCount
    // would be 2.
    ASSERT_EQ(&again, &player);
    StartRace();
    again.InvokeFoodEatEvent(1);
    EXPECT_EQ(PlayerCount(), 1);
    EXPECT_EQ(again.OnEatFood.GetSubscriberCount(), 1u);
}

TEST_F(TeamsTest, TheRaceResultIsReadFromBothSides) {
    const Vossary::RaceScore empty = PlayerAnimalsManager::GetRaceScore();
    EXPECT_EQ(empty.playerEatenCount, 0);
    EXPECT_EQ(empty.enemyEatenCount, 0);
    Animal& player = PlaceAnimal(Vec3(0, 0, -3));
    Animal& enemy = PlaceAnimal(Vec3(0, 0, 3));
    StartRace();
    // The enemy is ahead by the smallest margin, 10 to 9, so the result must be a loss. The
    // recorder is made after these bites and sees only what the result raises.
    player.InvokeFoodEatEvent(9);
    enemy.InvokeFoodEatEvent(10);
    Testing::EventRecorder events;
    Events::AllFoodEaten.Call();
    EXPECT_EQ(events.Count("GameLosed"), 1);
    EXPECT_EQ(events.Count("GameSucceed"), 0);
}

}  // namespace
