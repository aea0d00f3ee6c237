#pragma once
// Picks an animal up from a board cell with the pointer, carries it over the board and drops it: onto
// an animal of the same power below the last one (merge), onto a free cell or back onto its own
// (move), anywhere else (back to where it stood). It only decides; PlayerCellsManager changes the
// board. Dragging is possible only before the race: once the race starts the pointer is ignored until
// the next level reset.
//
// Pointer rays go from the main camera through the pointer's screen position, CastDistance long,
// against the "Cell" layer (cells are triggers) or the "Ground" layer.
#include <memory>

#include "framework/core/StateMachine.hpp"
#include "framework/utils/BaseSingleton.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/engine/Object.hpp"
#include "platform/physics/Physics.hpp"

namespace Render {
class Camera;
}

namespace Vossary {

class Cell;

class DragAndDropManager : public Pellum::Utils::BaseSingleton<DragAndDropManager> {
public:
    static constexpr float CastDistance = 100.0f;

    class DragAndDropManagerState : public Pellum::Core::HostState<DragAndDropManager> {
    public:
        using HostState::HostState;
        virtual void OnGameStarted() = 0;
    };
    class DragAndDropManagerStateReadyForDrag;
    class DragAndDropManagerStateDrag;
    class DragAndDropManagerStateDrop;
    class DragAndDropManagerStateIdle;

    DragAndDropManager();
    ~DragAndDropManager() override;

    void OnAfterGenerationReset();
    void OnGameStarted();

protected:
    void OnCreate() override;
    void Start() override;
    void Update() override;
    // The state in force is left, so no pointer subscription outlives the manager.
    void OnDestroy() override;

private:
    void ChangeState(DragAndDropManagerState& state) { machine.ChangeState(state); }

    // ---- the steps the states run ----
    void PickUp();
    void TrackPointer();
    void OnCellHit(const Physics::RaycastHit& hit);
    void OnGroundHit(const Physics::RaycastHit& hit);
    void ResolveDrop();
    void CancelDrag();

    // The same cell, or a cell that holds no animal and is not reserved. Never a swap.
    bool IsDragableToEndCell() const;
    // Another cell holding an animal of the dragged animal's power, which is not the last power.
    bool IsStartEndCellsMergeable() const;
    void DeselectEndCell();

    // ---- pointer rays ----
    bool HasPointerHit(Engine::LayerMask mask) const;
    // An all-zero record when nothing is hit.
    Physics::RaycastHit GetPointerHit(Engine::LayerMask mask) const;
    // The Cell on the hit object or its nearest ancestor that has one.
    static Cell* GetHitCell(const Physics::RaycastHit& hit);

    Pellum::Core::StateMachine<DragAndDropManagerState> machine;
    std::unique_ptr<DragAndDropManagerState> stateReadyForDrag;
    std::unique_ptr<DragAndDropManagerState> stateDrag;
    std::unique_ptr<DragAndDropManagerState> stateDrop;
    std::unique_ptr<DragAndDropManagerState> stateIdle;

    Engine::Ref<Cell> startCell;
    Engine::Ref<Cell> endCell;
    // The world point of the last pointer hit: where the dragged animal is sent. Only the point is
    // kept, since a hit's object pointers are good for one frame.
    Engine::Vec3 dragPoint{0};
    Engine::Ref<Render::Camera> mainCamera;
};

}  // namespace Vossary
