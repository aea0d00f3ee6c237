#pragma once
// Routes the pointer to the interface, once per frame in the input phase:
// - a press goes to the topmost hit graphic (raycast target on, not made click-through by a canvas
//   group) and from there to the nearest object at or above it that handles pointer down; failing
//   that, the nearest click handler takes the press without a down event;
// - the release goes to the object that took the press (pointer up), and a click follows when the
//   release lies over that same object's click handler; a cancelled touch gives no click;
// - once the pointer has moved `dragThreshold` pixels from the press, the nearest drag handler at or
//   above the hit graphic gets begin-drag, then a drag event with the movement since the previous
//   one in each frame that the pointer moves, and end-drag on release. A drag taken by another
//   object than the press releases the press (pointer up, no click).
// A press that hits no graphic goes nowhere here; the world behind it is the game's to pick.
//
// Touches route as pointers of their own (by finger id) when there are any; otherwise the mouse's
// primary button is the pointer (id -1). The event system also clears the input edges at the end of
// every frame.
#include <vector>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace UI {

class CanvasSystem;

class EventSystem : public Engine::Service {
public:
    explicit EventSystem(Engine::Runtime& runtime);

    float dragThreshold = 10;  // screen pixels

    // The object of the graphic that a press at this point would hit; null when it would hit none.
    Engine::GameObject* RaycastObject(Engine::Vec2 screenPoint);
    bool IsPointerOverUI(Engine::Vec2 screenPoint) { return RaycastObject(screenPoint) != nullptr; }
    // The state of a pointer seen this frame or pressed; null for an unknown id.
    const PointerEventData* GetPointerData(int pointerId) const;

    // Routes this frame's input; the input-phase hook calls it.
    void Process();

    // Calls `method` on every enabled component of `target` that implements Handler. False when none does.
    template <class Handler>
    static bool Execute(Engine::GameObject* target, const PointerEventData& eventData,
                        void (Handler::*method)(const PointerEventData&));
    // The nearest object at or above `start` with an enabled component implementing Handler.
    template <class Handler>
    static Engine::GameObject* GetEventHandler(Engine::GameObject* start);

private:
    struct Sample {
        int id = -1;
        Engine::Vec2 position{0};
        bool down = false;  // pressed during the last frame
        bool held = false;  // pressed now
        bool up = false;    // released during the last frame
        bool canceled = false;
    };
    struct Pointer {
        PointerEventData data;
        Engine::Vec2 lastDragPosition{0};
        bool pressed = false;
        bool seen = false;
    };

    void GatherSamples();
    void Route(const Sample& sample);
    Pointer& FindOrAddPointer(int id);
    void Press(Pointer& pointer, Engine::Vec2 position);
    void Move(Pointer& pointer, Engine::Vec2 position);
    void Release(Pointer& pointer, bool canceled);
    void ForgetUnseenPointers();

    Engine::Runtime& runtime;
    CanvasSystem& canvases;
    Engine::Subscriptions hooks;
    std::vector<Sample> samples;
    std::vector<Pointer> pointers;
};

// ---- templates ----

template <class Handler>
bool EventSystem::Execute(Engine::GameObject* target, const PointerEventData& eventData,
                          void (Handler::*method)(const PointerEventData&)) {
    if (!target) return false;
    const Engine::Ref<Engine::GameObject> alive(target);
    bool handled = false;
    // A handler may add components or destroy the object: index, keep each component alive, re-check.
    for (std::size_t i = 0; alive && i < target->GetAllComponents().size(); ++i) {
        const std::shared_ptr<Engine::Component> component = target->GetAllComponents()[i];
        if (component->IsDestroyRequested() || !component->IsActiveAndEnabled()) continue;
        auto* handler = dynamic_cast<Handler*>(component.get());
        if (!handler) continue;
        handled = true;
        try {
            (handler->*method)(eventData);
        } catch (const std::exception& error) {
            Engine::ErrorLog::Exception(error, component.get());
        }
    }
    return handled;
}

template <class Handler>
Engine::GameObject* EventSystem::GetEventHandler(Engine::GameObject* start) {
    for (Engine::GameObject* node = start; node; node = node->GetParent()) {
        for (const auto& component : node->GetAllComponents()) {
            if (component->IsDestroyRequested() || !component->IsActiveAndEnabled()) continue;
            if (dynamic_cast<Handler*>(component.get())) return node;
        }
    }
    return nullptr;
}

}  // namespace UI
