/*
 * Builds the state objects of an animal and switches between them: the Enter... operations hand a
 * state to the machine, which then receives the frame and physics-step calls. The body, animator
 * and settings are looked up once in OnCreate and reached by the states through their host.
 * OnCreate must therefore run before the other operations, which dereference the state pointers
 * unchecked.
 */
#include "game/race/Animal.hpp"

#include <string>

#include "framework/scriptable/ScriptableManager.hpp"
#include "game/race/AnimalRaceStates.hpp"
#include "game/race/AnimalStates.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace Vossary {

// The header only declares the state classes, and unique_ptr can delete only a complete type, so
// both of these are defined here, where the state headers are included.
Animal::Animal() = default;
Animal::~Animal() = default;

void Animal::CheckAuthoredValues() {
    // The negated comparison also rejects NaN, for which eatPieces < 0 would be false and let it
    // pass.
    if (!(eatPieces >= 0))
        throw Engine::AssetError("eatPieces: expected 0 or more, not " + std::to_string(eatPieces));
}

void Animal::OnCreate() {
    body = GetRigidbody();
    animator = GetGameObject().GetComponentInChildren<Render::Animator>(true);
    settings = &Pellum::Scriptable::ScriptableManager::GetScriptable<GameSettings>().characterSettings;

    stateReturnToPool = std::make_unique<AnimalStateReturnToPool>(*this);
    stateWaitForStartGameEvent = std::make_unique<AnimalStateWaitForStartGameEvent>(*this);
    stateDrag = std::make_unique<AnimalStateDrag>(*this);
    stateMerge = std::make_unique<AnimalStateMerge>(*this);
    stateGame = std::make_unique<AnimalStateGame>(*this);
    stateWalkToFood = std::make_unique<AnimalStateWalkToFood>(*this);
    stateEatFood = std::make_unique<AnimalStateEatFood>(*this);
    stateLose = std::make_unique<AnimalStateLose>(*this);
    stateWin = std::make_unique<AnimalStateWin>(*this);
}

void Animal::OnDestroy() {
    machine.Exit();
    PoolableElement::OnDestroy();
}

void Animal::Update() {
    machine.Update();
}

void Animal::FixedUpdate() {
    machine.FixedUpdate();
}

void Animal::OnDrawGizmos() {
    if (AnimalState* state = machine.GetCurrent()) state->OnDragGizmos();
}

void Animal::EnterWaitForGameState() {
    ChangeState(*stateWaitForStartGameEvent);
}
void Animal::EnterGameState() {
    ChangeState(*stateGame);
}
void Animal::EnterDragState() {
    ChangeState(*stateDrag);
}
void Animal::EnterMergeState() {
    ChangeState(*stateMerge);
}
void Animal::EnterWinState() {
    ChangeState(*stateWin);
}
void Animal::EnterLoseState() {
    ChangeState(*stateLose);
}

void Animal::SetDragPosition(Vec3 position) {
    if (machine.IsIn(*stateDrag)) stateDrag->SetDragPosition(position);
}

void Animal::MoveToStartDragPosition() {
    stateDrag->MoveToStartDragPosition();
}

void Animal::SetMergePoint(Vec3 mergePoint, int sign) {
    // Only stores the values: the merge state reads them once on entry, so this call has to come
    // before EnterMergeState.
    stateMerge->SetMergePositionSign(mergePoint, sign);
}

int Animal::GetPowerIndex() const {
    // Animal is polymorphic, so typeid of the object yields its concrete class, not Animal.
    return AnimalsTypeManager::GetAnimalPowerIndexByType(typeid(*this));
}

bool Animal::IsLastPowerIndex() const {
    // Powers count from 0: with 6 types, power 5 is the last. A class without a power gives -1 + 1
    // = 0, which matches no count above 0.
    return GetPowerIndex() + 1 == AnimalsTypeManager::GetAnimalTypesCount();
}

void Animal::InvokeFoodEatEvent(int piecesCount) {
    if (OnEatFood.GetSubscriberCount() > 0) OnEatFood.Call(this, piecesCount);
}

Engine::Vec3 Animal::GetHeadPosition() const {
    const Engine::GameObject* head = headPos.Get();
    return (head ? head->GetTransform() : GetTransform()).GetPosition();
}

void Animal::OnRetrieved() {
    PoolableElement::OnRetrieved();
    if (Render::Animator* target = animator.Get()) target->Rebind();
}

void Animal::OnReturned() {
    PoolableElement::OnReturned();
    // Leaving the state in force ends its work as well; an eating animal, for instance, drops its
    // looping bite sequence.
    ChangeState(*stateReturnToPool);
}

void Animal::SetAnimatorBool(int hash, bool value) {
    if (Render::Animator* target = animator.Get()) target->SetBool(hash, value);
}

void Animal::SetAnimatorTrigger(int hash) {
    if (Render::Animator* target = animator.Get()) target->SetTrigger(hash);
}

void Animal::StopBody() {
    Physics::Rigidbody* rigidbody = body.Get();
    if (!rigidbody) return;
    // The body stays kinematic until the walk state is entered, which makes it dynamic again.
    rigidbody->SetKinematic(true);
    rigidbody->SetVelocity(Vec3(0));
    rigidbody->SetAngularVelocity(Vec3(0));
}

}  // namespace Vossary
