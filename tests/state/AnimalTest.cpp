/*
 * Drives pooled animals through their states and checks what a player or another part of the game
 * could observe: position, body, animator parameters and event subscriptions. The fixture adds the
 * settings and animal templates, starts the pools, and then tests take animals out with
 * RetrieveAnimal. A typical test enters a state, lets time pass with Frame or Advance, and
 * compares the result with a value worked out from the fixture's constants. GameStarted is a
 * shared event, so subscriber counts are compared with an earlier reading and not with a fixed
 * number.
 */
#include <gtest/gtest.h>

#include <typeindex>

#include "framework/core/Events.hpp"
#include "game/race/AnimalRaceStates.hpp"
#include "game/race/AnimalStates.hpp"
#include "game/race/Animals.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "platform/engine/Subscriptions.hpp"
#include "tests/state/StateFixture.hpp"

using Engine::Vec3;
using Pellum::Events;
using Pellum::Pool::PoolsManager;
using Vossary::Animal;
using Vossary::AnimalsTypeManager;

namespace {

// Compares axis by axis within 1e-4, because positions reached by interpolation carry rounding
// error; the axis number in the message tells which component was off.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(actual[axis], expected[axis], 1e-4f) << "axis " << axis;
}

// Power indexes run from 0 to 5, so 6 and -1 are the nearest values outside and must throw. The
// reverse lookup does not throw: Animal7 and Animal8 are animal classes without a power, and they
// yield -1.
TEST(AnimalsTypeManagerTest, SixPowersFromAnimal1ToAnimal6) {
    EXPECT_EQ(AnimalsTypeManager::GetAnimalTypesCount(), 6);
    EXPECT_EQ(AnimalsTypeManager::GetAnimalTypeByPowerIndex(0), std::type_index(typeid(Vossary::Animal1)));
    EXPECT_EQ(AnimalsTypeManager::GetAnimalTypeByPowerIndex(5), std::type_index(typeid(Vossary::Animal6)));
    EXPECT_THROW(AnimalsTypeManager::GetAnimalTypeByPowerIndex(6), std::out_of_range);
    EXPECT_THROW(AnimalsTypeManager::GetAnimalTypeByPowerIndex(-1), std::out_of_range);
    EXPECT_EQ(AnimalsTypeManager::GetAnimalPowerIndexByType(typeid(Vossary::Animal4)), 3);
    EXPECT_EQ(AnimalsTypeManager::GetAnimalPowerIndexByType(typeid(Vossary::Animal7)), -1);
    EXPECT_EQ(AnimalsTypeManager::GetAnimalPowerIndexByType(typeid(Vossary::Animal8)), -1);
}

// The documents are added before StartUp, since that call builds the settings registry and the
// pools from which RetrieveAnimal takes its animals.
class AnimalTest : public Testing::StateFixture {
public:
    AnimalTest() {
        AddSettings(1, 1);
        AddAnimalTemplates();
        StartUp();
    }
};

TEST_F(AnimalTest, ThePowerFollowsTheClass) {
    struct Case {
        Animal* animal;
        int power;
        bool last;
    };
    // Animal6 is the last power, 5. Animal7 has power -1 and must not count as last.
    for (const Case& test : {Case{&RetrieveAnimal<Vossary::Animal1>(), 0, false},
                             Case{&RetrieveAnimal<Vossary::Animal5>(), 4, false},
                             Case{&RetrieveAnimal<Vossary::Animal6>(), 5, true},
                             Case{&RetrieveAnimal<Vossary::Animal7>(), -1, false}}) {
        EXPECT_EQ(test.animal->GetPowerIndex(), test.power);
        EXPECT_EQ(test.animal->IsLastPowerIndex(), test.last);
    }
}

TEST_F(AnimalTest, EnteringTheStateInForceDoesNothing) {
    Animal& animal = RetrieveAnimal<Vossary::Animal1>();
    const std::size_t before = Events::GameStarted.GetSubscriberCount();
    animal.EnterWaitForGameState();
    animal.EnterWaitForGameState();
    // Two enters add one subscription: the second finds the state already in force and must not
    // subscribe again.
    EXPECT_EQ(Events::GameStarted.GetSubscriberCount(), before + 1);
    EXPECT_FALSE(Engine::ErrorLog::Contains("duplicate subscription"));

    const Vec3 dragStart = animal.GetPosition();
    animal.EnterDragState();
    animal.SetDragPosition(Vec3(4, 0, 0));
    // Half a second takes the animal away from dragStart, so a start point wrongly taken again
    // would differ from the first one.
    Advance(0.5f);
    animal.EnterDragState();  // a second enter would take the current spot as the drag start
    animal.MoveToStartDragPosition();
    ExpectNear(animal.GetPosition(), dragStart);
}

TEST_F(AnimalTest, AWaitingAnimalJoinsTheRaceWhenItStartsAndStopsListening) {
    Animal& animal = RetrieveAnimal<Vossary::Animal2>();
    animal.EnterWaitForGameState();
    // Read after the animal has subscribed, so leaving the waiting state must lower the count by
    // exactly one.
    const std::size_t waiting = Events::GameStarted.GetSubscriberCount();
    Events::GameStarted.Call();
    EXPECT_TRUE(animal.IsInState<Animal::AnimalStateWalkToFood>());  // the race state hands over at once
    EXPECT_EQ(Events::GameStarted.GetSubscriberCount(), waiting - 1);
}

TEST_F(AnimalTest, ADraggedAnimalGlidesAShareOfTheRemainingDistanceEveryFrame) {
    Animal& animal = RetrieveAnimal<Vossary::Animal1>();
    animal.SetPosition(Vec3(1, 0, -2));
    animal.EnterWaitForGameState();
    animal.EnterDragState();
    EXPECT_TRUE(GetAnimator(animal).GetBool(Animal::DragHash));
    const Vec3 target(3, 0, 2);
    animal.SetDragPosition(target);

    const float frame = 1.0f / 60.0f;
    Frame(frame);
    // The share is frame time times DragLerp: 1/60 * 10 is about 0.167. Of the way (2, 0, 4) the
    // animal covers about (0.33, 0, 0.67) and stands near (1.33, 0, -1.33).
    const float t = frame * Testing::DragLerp;
    ExpectNear(animal.GetPosition(), Vec3(1, 0, -2) + (target - Vec3(1, 0, -2)) * t);

    // Here 0.2 * 10 gives a share of 2, which has to be held to 1; otherwise the animal would land
    // as far beyond the target as it started before it.
    Frame(0.2f);  // a long frame covers the whole remaining distance, never more
    ExpectNear(animal.GetPosition(), target);

    animal.MoveToStartDragPosition();  // back at once, no glide
    ExpectNear(animal.GetPosition(), Vec3(1, 0, -2));
    animal.EnterWaitForGameState();
    EXPECT_FALSE(GetAnimator(animal).GetBool(Animal::DragHash));
}

// The drag point outlives the state: (2, 0, 0) is still the target on the second enter, while (-9,
// 0, 0), given during the wait, leaves no trace.
TEST_F(AnimalTest, ADragPointSetOutsideTheDragStateIsIgnored) {
    Animal& animal = RetrieveAnimal<Vossary::Animal1>();
    animal.EnterDragState();
    animal.SetDragPosition(Vec3(2, 0, 0));
    animal.EnterWaitForGameState();
    animal.SetDragPosition(Vec3(-9, 0, 0));
    animal.EnterDragState();
    // One frame of 0.2 seconds covers the whole distance, so the final position shows directly
    // which point was kept.
    Frame(0.2f);
    ExpectNear(animal.GetPosition(), Vec3(2, 0, 0));
}

// With point x = 1 and an offset of 0.5, sign -1 starts the animal at x = 0.5 facing -X, and sign
// 1 starts it at 1.5 facing +X. It therefore faces away from the point while it moves onto it.
TEST_F(AnimalTest, AMergeStartsBesideThePointFacingAlongXAndEndsOnIt) {
    for (int sign : {-1, 1}) {
        Animal& animal = RetrieveAnimal<Vossary::Animal3>();
        const Vec3 point(1, 0, -3);
        // SetMergePoint only prepares the merge and must come before EnterMergeState, which puts
        // the animal at its starting place.
        animal.SetMergePoint(point, sign);
        EXPECT_FALSE(animal.IsInState<Animal::AnimalStateMerge>());
        animal.EnterMergeState();
        ExpectNear(animal.GetPosition(), point + Vec3(sign * Testing::MergePositionOffset, 0, 0));
        ExpectNear(animal.GetTransform().GetForward(), Vec3(static_cast<float>(sign), 0, 0));

        // Halfway through the 0.25 seconds x should be near 0.75 or 1.25. The tolerance is wider
        // here because time advances in steps.
        Advance(Testing::MergeAnimationTime / 2);
        EXPECT_NEAR(animal.GetPosition().x, point.x + sign * Testing::MergePositionOffset / 2, 0.05f);
        // The total is now 0.375 seconds, past the end of the merge, so the animal must rest on
        // the point and not run beyond it.
        Advance(Testing::MergeAnimationTime);
        ExpectNear(animal.GetPosition(), point);
        PoolsManager::ReturnElement(animal);
    }
}

TEST_F(AnimalTest, AtTheEndOfTheRaceTheBodyStopsAndStaysKinematic) {
    for (bool won : {true, false}) {
        Animal& animal = RetrieveAnimal<Vossary::Animal1>();
        Physics::Rigidbody& body = GetBody(animal);
        // The body is made dynamic and given speed first, so that the stop can only come from
        // entering the state. At 3 units per second it would otherwise drift 1.5 units in the half
        // second below.
        body.SetKinematic(false);
        body.SetVelocity(Vec3(0, 0, 3));
        won ? animal.EnterWinState() : animal.EnterLoseState();
        EXPECT_TRUE(body.IsKinematic());
        ExpectNear(body.GetVelocity(), Vec3(0));
        ExpectNear(body.GetAngularVelocity(), Vec3(0));
        const Vec3 at = animal.GetPosition();
        Advance(0.5f);
        ExpectNear(animal.GetPosition(), at);
        PoolsManager::ReturnElement(animal);
    }
}

// The return itself does the cleaning: it leaves the waiting state, drops the reserved pieces,
// makes the body kinematic and turns the animal back to y = 0. The tilt of 10 degrees about x is
// kept.
TEST_F(AnimalTest, AReturnedAnimalComesBackWithoutCarryUprightAndWithItsAnimatorAtDefaults) {
    Animal& animal = RetrieveAnimal<Vossary::Animal1>();
    animal.EnterWaitForGameState();
    const std::size_t waiting = Events::GameStarted.GetSubscriberCount();
    animal.reservedPiecesForNextEat = 2.5f;
    animal.SetRotation(Vec3(10, 90, 0));
    GetBody(animal).SetKinematic(false);
    GetAnimator(animal).SetBool(Animal::WalkHash, true);

    PoolsManager::ReturnElement(animal);
    EXPECT_TRUE(animal.IsInState<Animal::AnimalStateReturnToPool>());
    EXPECT_EQ(Events::GameStarted.GetSubscriberCount(), waiting - 1);
    EXPECT_EQ(animal.reservedPiecesForNextEat, 0);
    EXPECT_TRUE(GetBody(animal).IsKinematic());
    EXPECT_NEAR(animal.GetEulerRotation().x, 10, 1e-3f);
    EXPECT_NEAR(animal.GetEulerRotation().y, 0, 1e-3f);

    Animal& again = RetrieveAnimal<Vossary::Animal1>();
    // The rest of the test means something only if the pool hands out the same object again.
    ASSERT_EQ(&again, &animal);
    // RetrieveAnimal rebinds only when the controller differs, so for an animal that kept the test
    // controller the cleared parameter comes from the pool's round trip and not from the fixture.
    EXPECT_FALSE(GetAnimator(again).GetBool(Animal::WalkHash));
}

TEST_F(AnimalTest, ABiteIsAnnouncedWithThePiecesEaten) {
    struct Listener {
        Animal* animal = nullptr;
        // Starts at -1 so that an announced count of 0 can be told from no call at all.
        int pieces = -1;
        void OnEatFood(Animal* eater, int count) {
            animal = eater;
            pieces = count;
        }
    } listener;
    Animal& animal = RetrieveAnimal<Vossary::Animal1>();
    animal.InvokeFoodEatEvent(3);  // nobody listens yet: nothing happens
    // Declared after the listener, so it is destroyed first and the animal's event never keeps a
    // handler to a dead listener.
    Engine::Subscriptions listening;
    listening.Add(animal.OnEatFood, &listener, &Listener::OnEatFood);
    animal.InvokeFoodEatEvent(0);
    EXPECT_EQ(listener.animal, &animal);
    EXPECT_EQ(listener.pieces, 0);
}

}  // namespace
