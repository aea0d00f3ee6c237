/*
 * Runs a drag as a small state machine driven by pointer and game events. A level reset enters the
 * ready state; a press on an occupied cell enters the drag state, which follows the pointer each
 * update; the release enters the drop state, which settles the move or merge and returns to ready.
 * The start of the race leads to idle from any of them. The states hold no drag data: they share
 * startCell, endCell and dragPoint in the manager.
 */
#include "game/board/DragAndDropManager.hpp"

#include "framework/core/Events.hpp"
#include "game/board/Cell.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/race/Animal.hpp"
#include "game/state/GameLayers.hpp"
#include "platform/engine/Input.hpp"
#include "platform/render/Camera.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

namespace {

Engine::LayerMask CellMask() {
    return static_cast<Engine::LayerMask>(GameLayers::Cell().GetLayerMask());
}

Engine::LayerMask GroundMask() {
    return static_cast<Engine::LayerMask>(GameLayers::Ground().GetLayerMask());
}

// A finger on the screen wins over the mouse.
Engine::Vec2 GetPointerPosition() {
    if (Engine::Input::GetTouchCount() > 0) return Engine::Input::GetTouch(0).position;
    return Engine::Input::GetMousePosition();
}

}  // namespace

// ---- states ----

class DragAndDropManager::DragAndDropManagerStateReadyForDrag final : public DragAndDropManagerState {
public:
    using DragAndDropManagerState::DragAndDropManagerState;
    // The press is heard only while this state is in force, so a second press during a drag picks
    // nothing up.
    void OnEnter() override {
        subscriptions.Add(Events::PointerDown, this, &DragAndDropManagerStateReadyForDrag::OnPointerDown);
    }
    void OnGameStarted() override { host.ChangeState(*host.stateIdle); }

private:
    void OnPointerDown() { host.PickUp(); }
};

class DragAndDropManager::DragAndDropManagerStateDrag final : public DragAndDropManagerState {
public:
    using DragAndDropManagerState::DragAndDropManagerState;
    void OnEnter() override {
        subscriptions.Add(Events::PointerUp, this, &DragAndDropManagerStateDrag::OnPointerUp);
    }
    void OnUpdate() override { host.TrackPointer(); }
    // The animal is put back before the state changes, because idle does nothing with a drag left
    // open.
    void OnGameStarted() override {
        host.CancelDrag();
        host.ChangeState(*host.stateIdle);
    }

private:
    void OnPointerUp() { host.ChangeState(*host.stateDrop); }
};

class DragAndDropManager::DragAndDropManagerStateDrop final : public DragAndDropManagerState {
public:
    using DragAndDropManagerState::DragAndDropManagerState;
    // The drop is settled on entry and the next state is requested from inside OnEnter, so the
    // state machine must accept a change while another is being made.
    void OnEnter() override {
        host.ResolveDrop();
        host.ChangeState(*host.stateReadyForDrag);
    }
    void OnGameStarted() override { host.ChangeState(*host.stateIdle); }
};

// Subscribes to no pointer events, so only a level reset leads out of it.
class DragAndDropManager::DragAndDropManagerStateIdle final : public DragAndDropManagerState {
public:
    using DragAndDropManagerState::DragAndDropManagerState;
    void OnGameStarted() override {}
};

// ---- the manager ----

DragAndDropManager::DragAndDropManager() = default;
DragAndDropManager::~DragAndDropManager() = default;

// Builds the states but enters none: until the first level reset the machine is empty and the
// pointer has no effect.
void DragAndDropManager::OnCreate() {
    BaseSingleton<DragAndDropManager>::OnCreate();
    stateReadyForDrag = std::make_unique<DragAndDropManagerStateReadyForDrag>(*this);
    stateDrag = std::make_unique<DragAndDropManagerStateDrag>(*this);
    stateDrop = std::make_unique<DragAndDropManagerStateDrop>(*this);
    stateIdle = std::make_unique<DragAndDropManagerStateIdle>(*this);
    subscriptions.Add(Events::AfterGenerationReset, this, &DragAndDropManager::OnAfterGenerationReset);
    subscriptions.Add(Events::GameStarted, this, &DragAndDropManager::OnGameStarted);
}

void DragAndDropManager::Start() {
    mainCamera = Render::Camera::GetMain();
}

void DragAndDropManager::OnDestroy() {
    machine.Exit();
    BaseSingleton<DragAndDropManager>::OnDestroy();
}

void DragAndDropManager::Update() {
    machine.Update();
}

// A drag in progress is dropped without being resolved, since the reset empties the board and
// fills it from the save.
void DragAndDropManager::OnAfterGenerationReset() {
    startCell.Reset();
    endCell.Reset();
    KillSequences();
    ChangeState(*stateReadyForDrag);
}

void DragAndDropManager::OnGameStarted() {
    if (DragAndDropManagerState* state = machine.GetCurrent()) state->OnGameStarted();
}

// Stays in the ready state when the press misses the cells or lands on one without an animal,
// which includes a cell reserved for a merge. The end cell starts as the start cell, so a release
// without movement counts as a drop onto the animal's own cell.
void DragAndDropManager::PickUp() {
    if (!HasPointerHit(CellMask())) return;
    const Physics::RaycastHit hit = GetPointerHit(CellMask());
    dragPoint = hit.point;
    startCell = GetHitCell(hit);
    endCell = startCell;
    Cell* cell = startCell.Get();
    Animal* animal = cell ? cell->GetAnimal() : nullptr;
    if (!animal) return;
    animal->EnterDragState();
    animal->SetDragPosition(dragPoint);
    cell->OnSelectCellForDrag();
    ChangeState(*stateDrag);
}

void DragAndDropManager::TrackPointer() {
    // Cells are asked before the ground, so a cell wins when the ray would meet both. When it
    // meets neither, the drag point and end cell keep their last values.
    if (HasPointerHit(CellMask())) {
        OnCellHit(GetPointerHit(CellMask()));
    } else if (HasPointerHit(GroundMask())) {
        OnGroundHit(GetPointerHit(GroundMask()));
    }
    if (Animal* animal = startCell ? startCell->GetAnimal() : nullptr) animal->SetDragPosition(dragPoint);
}

// A frame marks a cell only while a drop there would move or merge.
void DragAndDropManager::OnCellHit(const Physics::RaycastHit& hit) {
    dragPoint = hit.point;
    Cell* cell = GetHitCell(hit);
    // Selecting a cell also requests a vibration, so a pointer resting on the same cell must not
    // select it again every frame.
    if (endCell == cell) return;
    // The old frame is hidden before endCell is overwritten; afterwards nothing would point to
    // that cell.
    DeselectEndCell();
    endCell = cell;
    if (cell && (IsDragableToEndCell() || IsStartEndCellsMergeable())) cell->OnSelectCellForDrag();
}

void DragAndDropManager::OnGroundHit(const Physics::RaycastHit& hit) {
    dragPoint = hit.point;
    DeselectEndCell();
    endCell.Reset();
}

// Merge first, then move; otherwise the animal goes back unsaved and without feedback.
void DragAndDropManager::ResolveDrop() {
    Cell* start = startCell.Get();
    Cell* end = endCell.Get();
    if (!start) return;
    // A true result also guarantees that both cells exist and hold animals, which MergeCell
    // dereferences unchecked.
    if (IsStartEndCellsMergeable()) {
        PlayerCellsManager::GetInstance()->MergeCell(*start, *end);
    } else if (IsDragableToEndCell()) {
        // Covers the animal's own cell too: MoveCell releases the animal and places it again in
        // the same cell.
        PlayerCellsManager::GetInstance()->MoveCell(*start, *end);
    } else if (Animal* animal = start->GetAnimal()) {
        animal->MoveToStartDragPosition();
        animal->EnterWaitForGameState();
    }
    DeselectEndCell();
}

// A dragged animal does not hear the start of the race by itself.
void DragAndDropManager::CancelDrag() {
    if (Animal* animal = startCell ? startCell->GetAnimal() : nullptr) {
        animal->MoveToStartDragPosition();
        animal->EnterGameState();
    }
    DeselectEndCell();
}

bool DragAndDropManager::IsDragableToEndCell() const {
    const Cell* end = endCell.Get();
    // Tested first because the start cell still holds the dragged animal and would fail the
    // emptiness test below.
    if (end && end == startCell.Get()) return true;
    return end && !end->HasAnimal() && !end->IsBorrowed();
}

// Two animals of power 2 merge into one of power 3. The last power is refused because the merge
// asks the pool for power + 1, and the start cell is excluded because its animal would match
// itself.
bool DragAndDropManager::IsStartEndCellsMergeable() const {
    const Cell* start = startCell.Get();
    const Cell* end = endCell.Get();
    if (!start || !end || end == start || !end->HasAnimal() || end->IsBorrowed()) return false;
    const Animal* dragged = start->GetAnimal();
    return dragged && dragged->GetPowerIndex() == end->GetAnimal()->GetPowerIndex() &&
           !dragged->IsLastPowerIndex();
}

void DragAndDropManager::DeselectEndCell() {
    if (Cell* cell = endCell.Get()) cell->OnDeselectCellFromDrag();
}

bool DragAndDropManager::HasPointerHit(Engine::LayerMask mask) const {
    const Render::Camera* camera = mainCamera.Get();
    if (!camera) return false;
    const Render::Ray ray = camera->ScreenPointToRay(GetPointerPosition());
    return Physics::Raycast(ray.origin, ray.direction, CastDistance, mask);
}

Physics::RaycastHit DragAndDropManager::GetPointerHit(Engine::LayerMask mask) const {
    Physics::RaycastHit hit;
    const Render::Camera* camera = mainCamera.Get();
    if (!camera) return hit;
    const Render::Ray ray = camera->ScreenPointToRay(GetPointerPosition());
    // A miss clears the record, so GetHitCell finds no object and returns null.
    if (!Physics::Raycast(ray.origin, ray.direction, hit, CastDistance, mask)) hit = Physics::RaycastHit{};
    return hit;
}

Cell* DragAndDropManager::GetHitCell(const Physics::RaycastHit& hit) {
    return hit.gameObject ? hit.gameObject->GetComponentInParent<Cell>() : nullptr;
}

}  // namespace Vossary
