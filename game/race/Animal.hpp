#pragma once
// A pooled animal: stands in a board cell, can be dragged and merged, and in the race walks to the
// nearest food and eats it. Its behaviour is a state machine of nine state objects, made once when
// the component is created and reused across pool cycles; the frame and physics-step calls go to
// the state in force. Other code drives it only through the Enter... operations below.
#include <memory>
#include <string_view>

#include "framework/core/Event.hpp"
#include "framework/core/StateMachine.hpp"
#include "framework/pool/PoolableElement.hpp"
#include "game/state/GameSettings.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/Animator.hpp"

namespace Physics {
class Rigidbody;
}

namespace Vossary {

class Animal : public Pellum::Pool::PoolableElement {
public:
    class AnimalState;
    class AnimalStateReturnToPool;
    class AnimalStateWaitForStartGameEvent;
    class AnimalStateDrag;
    class AnimalStateMerge;
    class AnimalStateGame;
    class AnimalStateWalkToFood;
    class AnimalStateEatFood;
    class AnimalStateLose;
    class AnimalStateWin;

    static constexpr int DragHash = Render::Animator::StringToHash("drag");
    static constexpr int WalkHash = Render::Animator::StringToHash("walk");
    static constexpr int MergeHash = Render::Animator::StringToHash("merge");
    static constexpr int WinHash = Render::Animator::StringToHash("win");
    static constexpr int LoseHash = Render::Animator::StringToHash("lose");
    static constexpr std::string_view EatSequenceId = "eat";

    // ---- editor values ----
    float eatSpeed = 0;   // seconds between two bites
    float eatPieces = 0;  // pieces asked for per bite; may carry a fraction
    Engine::Ref<Engine::GameObject> headPos;
    float mergeParticleScale = 0;
    bool playAnimationWhileMerge = false;

    // The part of a bite that was not eaten, carried into the next one; 0 again in the pool.
    float reservedPiecesForNextEat = 0;

    // Once per bite, with the pieces eaten.
    Pellum::Event<Animal*, int> OnEatFood{"OnEatFood"};

    ~Animal() override;

    // eatPieces must be a number of 0 or more; any such number bites, since a bite takes at most the
    // pieces its food has left.
    void CheckAuthoredValues() override;

    void EnterWaitForGameState();
    void EnterGameState();
    void EnterDragState();
    void EnterMergeState();
    void EnterWinState();
    void EnterLoseState();

    // Ignored unless the drag state is in force.
    void SetDragPosition(Vec3 position);
    // Back at once to where the last drag began, whatever the state in force.
    void MoveToStartDragPosition();
    // Where the merge move ends and from which side it starts; the state does not change.
    void SetMergePoint(Vec3 mergePoint, int sign);

    // 0 .. 5, or -1 for a class without a power.
    int GetPowerIndex() const;
    bool IsLastPowerIndex() const;
    void InvokeFoodEatEvent(int piecesCount);
    // World position of headPos; the animal's own position when it has no head anchor.
    Vec3 GetHeadPosition() const;

    // True when the state in force is of class State (for instance Animal::AnimalStateDrag).
    template <class State>
    bool IsInState() const {
        return dynamic_cast<const State*>(machine.GetCurrent()) != nullptr;
    }

    // Debug drawing of the state in force.
    void OnDrawGizmos();

    void OnRetrieved() override;
    void OnReturned() override;

protected:
    Animal();

    void OnCreate() override;
    void Update() override;
    void FixedUpdate() override;
    // An animal that ends leaves its state, so no state handler outlives it.
    void OnDestroy() override;

private:
    void ChangeState(AnimalState& state) { machine.ChangeState(state); }

    // ---- shared by the states ----
    void SetAnimatorBool(int hash, bool value);
    void SetAnimatorTrigger(int hash);
    // Kinematic and at rest.
    void StopBody();

    Engine::Ref<Physics::Rigidbody> body;
    Engine::Ref<Render::Animator> animator;
    const GameSettings::CharacterSettings* settings = nullptr;

    Pellum::Core::StateMachine<AnimalState> machine;
    std::unique_ptr<AnimalStateReturnToPool> stateReturnToPool;
    std::unique_ptr<AnimalStateWaitForStartGameEvent> stateWaitForStartGameEvent;
    std::unique_ptr<AnimalStateDrag> stateDrag;
    std::unique_ptr<AnimalStateMerge> stateMerge;
    std::unique_ptr<AnimalStateGame> stateGame;
    std::unique_ptr<AnimalStateWalkToFood> stateWalkToFood;
    std::unique_ptr<AnimalStateEatFood> stateEatFood;
    std::unique_ptr<AnimalStateLose> stateLose;
    std::unique_ptr<AnimalStateWin> stateWin;
};

// The base of the nine states: each does nothing unless it overrides a step.
class Animal::AnimalState : public Pellum::Core::HostState<Animal> {
public:
    using HostState::HostState;
    virtual void OnDragGizmos() {}
};

}  // namespace Vossary
