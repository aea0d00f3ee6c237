/*
 * Carries out the pool, waiting, drag, merge and end states, mostly as work done once on entry.
 * Dragging alone acts every frame, gliding toward the point last given to it. Waiting passes the
 * animal into the race on GameStarted.
 */
#include "game/race/AnimalStates.hpp"

#include "framework/core/Events.hpp"
#include "platform/engine/Runtime.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

void Animal::AnimalStateReturnToPool::OnEnter() {
    host.reservedPiecesForNextEat = 0;
    host.StopBody();
    const Vec3 euler = host.GetEulerRotation();
    // Only the turn about y, which steering changes, goes back to 0; the other two angles are
    // kept.
    host.SetRotation(Vec3(euler.x, 0, euler.z));
}

void Animal::AnimalStateWaitForStartGameEvent::OnEnter() {
    subscriptions.Add(Events::GameStarted, this, &AnimalStateWaitForStartGameEvent::OnGameStarted);
}

void Animal::AnimalStateWaitForStartGameEvent::OnGameStarted() {
    host.EnterGameState();
}

void Animal::AnimalStateDrag::OnEnter() {
    startPosition = host.GetPosition();
    host.SetAnimatorBool(DragHash, true);
}

void Animal::AnimalStateDrag::OnExit() {
    host.SetAnimatorBool(DragHash, false);
}

void Animal::AnimalStateDrag::OnUpdate() {
    // The clamp prevents overshooting in a long frame: with a dragLerp of 20, 0.016 s covers 0.32
    // of the way, while 0.1 s gives 2, cut to 1, and lands on the point.
    const float t = Engine::Math::Clamp01(Engine::GetTime().deltaTime * host.settings->dragLerp);
    const Vec3 position = host.GetPosition();
    host.SetPosition(position + (targetPosition - position) * t);
}

void Animal::AnimalStateDrag::MoveToStartDragPosition() {
    host.SetPosition(startPosition);
}

void Animal::AnimalStateMerge::OnEnter() {
    host.SetAnimatorTrigger(MergeHash);
    // The sign must not be 0, its value before SetMergePoint: the side would be a zero vector,
    // with no direction to look in.
    const Vec3 side = Vec3(1, 0, 0) * static_cast<float>(mergeSign);
    host.SetPosition(mergePoint + side * host.settings->mergePositionOffset);
    host.SetRotation(Engine::Math::LookRotation(side));
    host.Sequence({host.Move(mergePoint, host.settings->mergeAnimationTime)});
}

void Animal::AnimalStateLose::OnEnter() {
    host.StopBody();
    host.SetAnimatorTrigger(LoseHash);
}

void Animal::AnimalStateWin::OnEnter() {
    host.StopBody();
    host.SetAnimatorTrigger(WinHash);
}

}  // namespace Vossary
