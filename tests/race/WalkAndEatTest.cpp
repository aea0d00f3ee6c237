// One animal at a time: the arrival test, the eating loop and its carry, and walking on when the food
// goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/engine/Subscriptions.hpp"
#include "tests/race/RaceFixture.hpp"

using Engine::Vec3;
using Pellum::Handler;
using Testing::RaceContent::SpawnFood;
using Vossary::Animal;
using Vossary::Food;

namespace {

// One fixed step and a little, never two.
constexpr float OneStep = 0.021f;

using WalkAndEatTest = Testing::RaceFixture;

// The pieces of every bite of one animal.
struct Bites {
    // One entry for each OnEatFood call, zeros included, so the size is the number of bites and
    // the values are the pieces taken.
    std::vector<int> counts;
    void OnEatFood(Animal*, int count) { counts.push_back(count); }
};

TEST_F(WalkAndEatTest, AHeadExactlyFoodThresholdBeyondTheRimHasArrived) {
    struct Case {
        float headDistance;
        bool arrives;
    };
    const float radius = 0.5f;
    // The reach is measured from the head to the rim: radius + FoodThreshold still counts as
    // arrived, and 0.05 more does not.
    for (const Case& test : {Case{radius + Testing::FoodThreshold, true},
                             Case{radius + Testing::FoodThreshold + 0.05f, false}}) {
        Pellum::Events::RequestForceReset.Call();
        Food& food = SpawnFood(Vec3(0), 3, radius);
        // Facing +z, the head is HeadOffset.z ahead of the animal.
        Animal& animal = PlaceAnimal(Vec3(0, 0, -test.headDistance - Testing::HeadOffset.z));
        // Gives the food a frame to register before the race starts, so that the animal has a
        // target when it begins to walk.
        Frame();
        StartRace();
        ASSERT_TRUE(animal.IsInState<Animal::AnimalStateWalkToFood>());
        // A single fixed step runs the arrival test once. With more steps the far animal could
        // walk off its extra 0.05 and arrive as well.
        Frame(OneStep);
        EXPECT_EQ(animal.IsInState<Animal::AnimalStateEatFood>(), test.arrives) << test.headDistance;
        if (test.arrives) {
            EXPECT_FALSE(GetAnimator(animal).GetBool(Animal::WalkHash));
        }
        // The next pass puts its own food at the same spot, so this one has to be gone first.
        Engine::Destroy(food.GetGameObject());
    }
}

TEST_F(WalkAndEatTest, AHalfPiecePerBiteEatsEveryOtherBiteAndEveryBiteIsAnnounced) {
    SpawnFood(Vec3(0), 10);
    Animal& animal = PlaceAnimal(Vec3(0, 0, -1), 0.5f);
    // Declared before the Subscriptions, so it is destroyed after them and the listener outlives
    // the object that refers to it.
    Bites bites;
    Engine::Subscriptions listening;
    listening.Add(animal.OnEatFood, &bites, &Bites::OnEatFood);
    Frame();
    StartRace();
    Frame(OneStep);
    ASSERT_TRUE(animal.IsInState<Animal::AnimalStateEatFood>());

    Advance(Testing::EatSpeed - 0.05f);
    EXPECT_TRUE(bites.counts.empty());  // the first bite comes eatSpeed after the arrival
    // The total since arrival is now 4 * EatSpeed + 0.05 s, enough for four bites but not a fifth.
    // Half a piece is added each time: 0.5 gives 0, 1.0 gives 1 and empties the carry, then the
    // same again.
    Advance(3 * Testing::EatSpeed + 0.1f);
    EXPECT_EQ(bites.counts, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(Vossary::PlayerAnimalsManager::GetInstance()->GetEatenCount(), 2);
}

TEST_F(WalkAndEatTest, WhatTheFoodLackedIsCarriedIntoTheNextBiteOnTheNextFood) {
    Food& last = SpawnFood(Vec3(0), 1);
    Food& next = SpawnFood(Vec3(3, 0, 0), 10);
    // Wants 3 pieces a bite. The first food has only 1, so 2 are carried over; the next bite asks
    // for 3 + 2 = 5 of the 10 pieces and leaves 5, with nothing more to carry.
    Animal& animal = PlaceAnimal(Vec3(0, 0, -1), 3);
    Bites bites;
    Engine::Subscriptions listening;
    listening.Add(animal.OnEatFood, &bites, &Bites::OnEatFood);
    Frame();
    StartRace();

    ASSERT_TRUE(RunUntil([&] { return bites.counts.size() == 1; }, 5));
    EXPECT_EQ(bites.counts[0], 1);
    EXPECT_TRUE(last.IsEaten());
    EXPECT_FLOAT_EQ(animal.reservedPiecesForNextEat, 2);
    ASSERT_TRUE(animal.IsInState<Animal::AnimalStateWalkToFood>());

    ASSERT_TRUE(RunUntil([&] { return bites.counts.size() == 2; }, 10));
    EXPECT_EQ(bites.counts[1], 5);
    EXPECT_EQ(next.GetAvailablePiecesCount(), 5);
    EXPECT_FLOAT_EQ(animal.reservedPiecesForNextEat, 0);
}

TEST_F(WalkAndEatTest, AnAnimalWhoseFoodIsEmptiedByAnotherWalksOnBeforeItsNextBite) {
    Food& shared = SpawnFood(Vec3(0), 2);
    Food& other = SpawnFood(Vec3(4, 0, -1), 6);
    // Both stand close enough to eat at once. The quick one takes both shared pieces in its first
    // bite after 0.3 s, well before the slow one's first bite at 1 s, so the slow one loses its
    // food without having eaten.
    Animal& quick = PlaceAnimal(Vec3(-0.35f, 0, -1), 2, 0.3f);
    Animal& slow = PlaceAnimal(Vec3(0.35f, 0, -1), 1, 1.0f);
    Bites slowBites;
    Engine::Subscriptions listening;
    listening.Add(slow.OnEatFood, &slowBites, &Bites::OnEatFood);
    Frame();
    StartRace();
    Frame(OneStep);
    ASSERT_TRUE(quick.IsInState<Animal::AnimalStateEatFood>());
    ASSERT_TRUE(slow.IsInState<Animal::AnimalStateEatFood>());

    ASSERT_TRUE(RunUntil([&] { return shared.IsEaten(); }, 1));
    EXPECT_TRUE(slowBites.counts.empty());
    // The animal that emptied the food and the one that only waited must leave in the same way:
    // walking state, walk flag set and the pending bite sequence gone.
    for (Animal* animal : {&quick, &slow}) {
        ASSERT_TRUE(animal->IsInState<Animal::AnimalStateWalkToFood>());
        EXPECT_TRUE(GetAnimator(*animal).GetBool(Animal::WalkHash));
        EXPECT_FALSE(animal->ContainsSequence(Animal::EatSequenceId));  // no bite after leaving
    }

    ASSERT_TRUE(RunUntil([&] { return other.IsEaten(); }, 15));
    EXPECT_FALSE(slowBites.counts.empty());  // it ate at the other food
}

TEST_F(WalkAndEatTest, WithNoFoodLeftAWalkingAnimalKeepsItsTarget) {
    Animal& early = PlaceAnimal(Vec3(0, 0, -2));
    StartRace();  // no food has registered yet
    ASSERT_TRUE(early.IsInState<Animal::AnimalStateWalkToFood>());
    // Half a second of walking without a target must pass quietly; the error check at the end of
    // the test covers this stretch too.
    Advance(0.5f);

    // The last food goes while a bystander at z = 0, on neither side, still walks to it.
    Food& food = SpawnFood(Vec3(0, 0, 5), 1);
    Frame();
    Animal& bystander = PlaceAnimal(Vec3(3, 0, 0));
    // StartRace has already run, so animals placed from here on are put into the game state by
    // hand.
    bystander.EnterGameState();
    Animal& eater = PlaceAnimal(Vec3(0, 0, 6));
    eater.EnterGameState();
    ASSERT_TRUE(RunUntil([&] { return food.IsEaten(); }, 5));
    // The eater at z = 6 is on the enemy side and wins 1 to 0, so the early animal at z = -2
    // loses. The bystander belongs to no side, gets no final state and goes on walking towards
    // food that no longer exists.
    EXPECT_TRUE(eater.IsInState<Animal::AnimalStateWin>());
    EXPECT_TRUE(early.IsInState<Animal::AnimalStateLose>());
    EXPECT_TRUE(bystander.IsInState<Animal::AnimalStateWalkToFood>());
    Advance(2);
    EXPECT_FALSE(HasErrors());
}

}  // namespace
