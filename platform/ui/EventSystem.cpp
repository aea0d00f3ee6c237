/*
 * Turns a frame's mouse or touch input into pointer events for interface objects. Process gathers
 * a sample per pointer, routes it through Press, Move and Release, and then drops the pointers
 * that no sample renewed. What took the press and the drag is remembered in the pointer list
 * between frames. Targets come from a raycast followed by a climb through the parents, and Execute
 * delivers the event there.
 */
#include "platform/ui/EventSystem.hpp"

#include "platform/engine/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"

namespace UI {

using Engine::Input;
using Engine::Vec2;

EventSystem::EventSystem(Engine::Runtime& runtime)
    : runtime(runtime), canvases(runtime.GetService<CanvasSystem>()) {
    samples.reserve(11);
    pointers.reserve(11);
    hooks.Add(runtime.GetHooks(Engine::Phase::Input), this, &EventSystem::Process);
}

Engine::GameObject* EventSystem::RaycastObject(Vec2 screenPoint) {
    Graphic* hit = canvases.Raycast(screenPoint);
    return hit ? &hit->GetGameObject() : nullptr;
}

// The result points into the pointer list, so it holds only until that list next changes.
const PointerEventData* EventSystem::GetPointerData(int pointerId) const {
    for (const Pointer& pointer : pointers) {
        if (pointer.data.pointerId == pointerId) return &pointer.data;
    }
    return nullptr;
}

void EventSystem::Process() {
    GatherSamples();
    // Route sets the mark again, so a pointer still unmarked after the loop had no sample this
    // frame.
    for (Pointer& pointer : pointers) pointer.seen = false;
    for (const Sample& sample : samples) Route(sample);
    ForgetUnseenPointers();
}

void EventSystem::GatherSamples() {
    samples.clear();
    const int touchCount = Input::GetTouchCount();
    // While there are touches the mouse gets no sample, so a mouse press in progress ends as
    // cancelled.
    if (touchCount == 0) {
        samples.push_back({-1, Input::GetMousePosition(), Input::GetMouseButtonDown(0),
                           Input::GetMouseButton(0), Input::GetMouseButtonUp(0), false});
        return;
    }
    for (int i = 0; i < touchCount; ++i) {
        const Engine::Touch& touch = Input::GetTouch(i);
        const bool ended =
            touch.phase == Engine::TouchPhase::Ended || touch.phase == Engine::TouchPhase::Canceled;
        samples.push_back({touch.fingerId, touch.position, Input::HasTouchBegun(i), !ended, ended,
                           touch.phase == Engine::TouchPhase::Canceled});
    }
}

void EventSystem::Route(const Sample& sample) {
    Pointer& pointer = FindOrAddPointer(sample.id);
    pointer.seen = true;
    // A release and a new press may both have happened since the last frame, in either order: the
    // held level tells which came last.
    if (pointer.pressed && sample.up) {
        // Moving first gives a drag its last movement and lets Release raycast at the final
        // position.
        Move(pointer, sample.position);
        Release(pointer, sample.canceled);
    }
    if (sample.down) {
        // A press over a press we never saw end (input reset, a finger re-landing) ends the old one first.
        if (pointer.pressed) Release(pointer, true);
        Press(pointer, sample.position);
    } else {
        Move(pointer, sample.position);
    }
    // Catches a press and release within one frame: down, up and not held runs Press above and
    // Release here. If the button is held, the new press stays open.
    if (pointer.pressed && !sample.held) Release(pointer, sample.canceled);
}

EventSystem::Pointer& EventSystem::FindOrAddPointer(int id) {
    for (Pointer& pointer : pointers) {
        if (pointer.data.pointerId == id) return pointer;
    }
    Pointer& added = pointers.emplace_back();
    added.data.pointerId = id;
    return added;
}

void EventSystem::Press(Pointer& pointer, Vec2 position) {
    PointerEventData& data = pointer.data;
    // The id must outlive the reset, which drops the targets and drag state of the previous press.
    const int id = data.pointerId;
    data = PointerEventData{};
    data.pointerId = id;
    data.position = position;
    data.pressPosition = position;
    data.eligibleForClick = true;
    pointer.pressed = true;
    pointer.lastDragPosition = position;

    Engine::GameObject* hit = RaycastObject(position);
    data.pointerCurrentRaycast = hit;
    data.rawPointerPress = hit;
    if (!hit) return;
    Engine::GameObject* downTarget = GetEventHandler<IPointerDownHandler>(hit);
    // Release compares this object with the click handler under the pointer, so a click needs it
    // set even when nothing handles pointer down.
    data.pointerPress = downTarget ? downTarget : GetEventHandler<IPointerClickHandler>(hit);
    data.pointerDrag = GetEventHandler<IDragHandler>(hit);
    // Sent last, so that the handler sees the press and drag targets filled in; Execute ignores a
    // null target.
    Execute(downTarget, data, &IPointerDownHandler::OnPointerDown);
}

void EventSystem::Move(Pointer& pointer, Vec2 position) {
    PointerEventData& data = pointer.data;
    data.position = position;
    if (!pointer.pressed) return;
    Engine::GameObject* drag = data.pointerDrag.Get();
    if (!drag) return;
    if (!data.dragging) {
        // Reaching the threshold is enough: at 10 pixels, a move from (100, 100) to (106, 108)
        // covers exactly 10 and starts the drag.
        if (glm::distance(position, data.pressPosition) < dragThreshold) return;
        data.dragging = true;
        data.delta = Vec2(0);
        Execute(drag, data, &IBeginDragHandler::OnBeginDrag);
        if (data.pointerPress.Get() != data.pointerDrag.Get()) {
            Execute(data.pointerPress.Get(), data, &IPointerUpHandler::OnPointerUp);
            data.eligibleForClick = false;
            // With no press target left, Release sends neither a second pointer up nor a click.
            data.pointerPress.Reset();
        }
    }
    if (position == pointer.lastDragPosition) return;
    // The last drag position starts at the press, so the first drag event includes the way to the
    // threshold: pressed at x 100 and now at 112 gives 12.
    data.delta = position - pointer.lastDragPosition;
    pointer.lastDragPosition = position;
    Execute(data.pointerDrag.Get(), data, &IDragHandler::OnDrag);
}

void EventSystem::Release(Pointer& pointer, bool canceled) {
    PointerEventData& data = pointer.data;
    pointer.pressed = false;
    data.delta = Vec2(0);
    Engine::GameObject* hit = RaycastObject(data.position);
    data.pointerCurrentRaycast = hit;
    Engine::GameObject* press = data.pointerPress.Get();
    Engine::GameObject* clickTarget = GetEventHandler<IPointerClickHandler>(hit);
    Execute(press, data, &IPointerUpHandler::OnPointerUp);
    // The press target is tested again because its pointer up handler may have destroyed it. A
    // drag taken by the same object as the press stays eligible, so it can give a click and then
    // an end-drag.
    if (!canceled && data.eligibleForClick && press && press == clickTarget && data.pointerPress) {
        Execute(press, data, &IPointerClickHandler::OnPointerClick);
    }
    if (data.dragging) Execute(data.pointerDrag.Get(), data, &IEndDragHandler::OnEndDrag);
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress.Reset();
    data.pointerDrag.Reset();
}

void EventSystem::ForgetUnseenPointers() {
    // A pointer that vanished without a release (touches replaced by the mouse, a lost finger) ends
    // cancelled.
    for (Pointer& pointer : pointers) {
        if (!pointer.seen && pointer.pressed) Release(pointer, true);
    }
    // In frames without touches the mouse has a sample even when no button is down, so its entry
    // stays; a lifted finger's entry goes once its touch is no longer reported.
    std::erase_if(pointers, [](const Pointer& pointer) { return !pointer.seen; });
}

}  // namespace UI
