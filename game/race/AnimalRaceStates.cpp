/*
 * Takes an animal through the race: it joins, walks to the nearest food, bites until that food is
 * finished and walks on to the next. The walk state hands its food to the eating state before the
 * change, because eating picks a piece and subscribes to the food on entry. Steering runs on
 * physics steps and is shared by walking and eating, while bites run on a timed sequence.
 * FoodPostEaten closes the loop by sending the eater back to walking.
 */
#include "game/race/AnimalRaceStates.hpp"

#include <climits>

#include "framework/core/Events.hpp"
#include "framework/utils/GizmosDrawer.hpp"
#include "game/race/FoodManager.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/DebugLines.hpp"

namespace Vossary {

using Engine::Vec3;
using Pellum::Events;
using Pellum::Handler;

namespace {

const Engine::Color TargetArrowColor(1, 0, 1, 1);

// Drops the height, so that a food lying higher or lower than the animal neither tilts its heading
// nor adds to the distance.
Vec3 Flat(Vec3 point) {
    point.y = 0;
    return point;
}

// Once per physics step: turn toward `target` in the ground plane, then push along the body's own
// forward axis. The turn is a teleport of the rotation; the body keeps its velocity.
void SteerAndPush(Animal& animal, Physics::Rigidbody* body, const GameSettings::CharacterSettings& settings,
                  Vec3 target) {
    const float step = Engine::GetTime().fixedDeltaTime;
    const Engine::Quat look = Engine::Math::LookRotation(Flat(target - animal.GetPosition()));
    // The product is the share of the turn made in this step: a rotationLerp of 5 with a step of
    // 0.02 s turns about a tenth of the way.
    animal.SetRotation(Engine::Math::NLerp(animal.GetRotation(), look, settings.rotationLerp * step));
    if (body) body->AddRelativeForce(Vec3(0, 0, settings.walkForce * step), Physics::ForceMode::Force);
}

}  // namespace

// ---- joining ----

void Animal::AnimalStateGame::OnEnter() {
    // Called before the change to walking, so that the side which takes the animal in is already
    // listening to OnEatFood when the first bite comes.
    Events::AnimalEnterGameState.Call(&host);
    host.ChangeState(*host.stateWalkToFood);
}

// ---- walking ----

void Animal::AnimalStateWalkToFood::OnEnter() {
    // The body may still be kinematic from StopBody, and forces do not move a kinematic body.
    if (Physics::Rigidbody* body = host.body.Get()) body->SetKinematic(false);
    host.SetAnimatorBool(WalkHash, true);
    ChooseTargetFood();
    subscriptions.Add(Events::ProgressChanged, this, &AnimalStateWalkToFood::OnProgressChanged);
    subscriptions.Add(Events::FoodPostEaten, this, &AnimalStateWalkToFood::OnFoodPostEaten);
}

void Animal::AnimalStateWalkToFood::ChooseTargetFood() {
    const FoodManager* manager = FoodManager::GetInstance();
    if (!manager) return;
    if (Food* nearest = manager->GetNearestFood(host.GetPosition())) targetFood = nearest;
}

// Measured from the head to the rim of the food, not between centres. With a radius of 1 and a
// foodThreshold of 0.2, a head 1.15 from the centre has arrived, since 0.15 <= 0.2; at 1.3 it has
// not.
bool Animal::AnimalStateWalkToFood::HasArrived(const Food& food) const {
    const float distance =
        glm::distance(Flat(host.GetHeadPosition()), Flat(food.GetTransform().GetPosition()));
    return distance - food.radius <= host.settings->foodThreshold;
}

// No steering in the step of the arrival.
void Animal::AnimalStateWalkToFood::OnFixedUpdate() {
    Food* food = targetFood.Get();
    // Without a target the step does nothing; the next ProgressChanged looks for a food again.
    if (!food) return;
    if (HasArrived(*food)) {
        // Must come before the state change: the eating state uses its food as soon as it is
        // entered.
        host.stateEatFood->SetTargetFood(food);
        host.ChangeState(*host.stateEatFood);
        return;
    }
    SteerAndPush(host, host.body.Get(), *host.settings, food->GetTransform().GetPosition());
}

void Animal::AnimalStateWalkToFood::OnProgressChanged() {
    ChooseTargetFood();
}

void Animal::AnimalStateWalkToFood::OnFoodPostEaten(Food* food) {
    if (food == targetFood.Get()) ChooseTargetFood();
}

void Animal::AnimalStateWalkToFood::OnDragGizmos() {
    const Food* food = targetFood.Get();
    if (!food) return;
    Render::DebugLines::Current().SetGizmoColor(TargetArrowColor);
    Pellum::Utils::GizmosDrawer::DrawArrow(host.GetPosition(),
                                           food->GetTransform().GetPosition() - host.GetPosition());
}

// ---- eating ----

void Animal::AnimalStateEatFood::OnEnter() {
    // Takes away the speed of the walk but leaves the body dynamic, because OnFixedUpdate goes on
    // pushing it toward the nearest piece.
    if (Physics::Rigidbody* body = host.body.Get()) {
        body->SetVelocity(Vec3(0));
        body->SetAngularVelocity(Vec3(0));
    }
    host.SetAnimatorBool(WalkHash, false);
    ChooseTargetPiece();
    StartEating();
    // The food may go with its level before the animal leaves this state.
    if (Food* food = targetFood.Get())
        subscriptions.Add(food->availablePiecesCountChanged, this,
                          &AnimalStateEatFood::OnAvailablePiecesCountChanged, food->GetLifetime());
    subscriptions.Add(Events::FoodPostEaten, this, &AnimalStateEatFood::OnFoodPostEaten);
}

void Animal::AnimalStateEatFood::OnExit() {
    // The sequence loops without end, so it has to be killed here; otherwise the animal would go
    // on biting while it walks or after the race.
    host.KillSequence(EatSequenceId, false);
}

void Animal::AnimalStateEatFood::OnFixedUpdate() {
    if (const Engine::GameObject* piece = targetPiece.Get())
        SteerAndPush(host, host.body.Get(), *host.settings, piece->GetTransform().GetPosition());
}

void Animal::AnimalStateEatFood::ChooseTargetPiece() {
    const Food* food = targetFood.Get();
    targetPiece = food ? &food->GetNearestPiece(host.GetPosition()) : nullptr;
}

// The first bite comes eatSpeed seconds after arrival, then one every eatSpeed seconds.
void Animal::AnimalStateEatFood::StartEating() {
    host.Sequence({host.Delay(host.eatSpeed), host.OnFinish([this] { Bite(); })})
        .SetId(EatSequenceId)
        .SetLoops(-1);
}

void Animal::AnimalStateEatFood::Bite() {
    Food* food = targetFood.Get();
    // The food can disappear between two bites; the sequence keeps running, but its bites then
    // have no effect.
    if (!food) return;
    // With eatPieces at 1.5, the first bite wants 1.5, eats 1 and carries 0.5; the second wants 2
    // and carries 0. If the food had only 1 piece left for that second bite, 1 would be carried on
    // to the next food.
    const float wanted = host.eatPieces + host.reservedPiecesForNextEat;
    // The whole pieces wanted; beyond the int range that is every piece a food can hold.
    const int whole = wanted < 2147483648.0f ? static_cast<int>(wanted) : INT_MAX;
    const int eaten = food->TryToEat(host, whole);
    host.reservedPiecesForNextEat = wanted - static_cast<float>(eaten);
}

void Animal::AnimalStateEatFood::OnAvailablePiecesCountChanged() {
    // The piece aimed at may be the one just eaten, so the nearest is chosen anew after each
    // change.
    ChooseTargetPiece();
}

void Animal::AnimalStateEatFood::OnFoodPostEaten(Food* food) {
    // The ends of other foods are ignored. Unlike walking, eating does not listen to
    // ProgressChanged, so the animal stays with its food even when another becomes nearer.
    if (food == targetFood.Get()) host.ChangeState(*host.stateWalkToFood);
}

}  // namespace Vossary
