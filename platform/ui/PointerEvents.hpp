#pragma once
// Pointer events of the interface and the handler interfaces that components implement to receive them.
// An event goes to every enabled handler component on the receiving object.
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Math.hpp"
#include "platform/engine/Object.hpp"

namespace UI {

enum class PointerButton { Left, Right, Middle };

struct PointerEventData {
    // -1 for the mouse; a touch's finger id otherwise.
    int pointerId = -1;
    PointerButton button = PointerButton::Left;
    Engine::Vec2 position{0};
    // For drags: the movement since the previous drag event (since the press for the first one).
    Engine::Vec2 delta{0};
    Engine::Vec2 pressPosition{0};
    // The graphic's object that the press hit, and the objects that took the press and the drag.
    Engine::Ref<Engine::GameObject> rawPointerPress;
    Engine::Ref<Engine::GameObject> pointerPress;
    Engine::Ref<Engine::GameObject> pointerDrag;
    // What lies under the pointer at this event (the press or the release), if anything.
    Engine::Ref<Engine::GameObject> pointerCurrentRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace UI
