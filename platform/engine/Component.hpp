#pragma once
// A behaviour attached to a game object. The runtime calls the hooks in this order: OnCreate (when the
// object is first active, or at once when added to an active object), OnEnable, Start (before the
// first fixed step or frame it takes part in), then every frame FixedUpdate once per fixed step due
// (none, one or several), Update, LateUpdate; at the end OnDisable, OnDestroy.
#include <cstdint>
#include <string>

#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Subscriptions.hpp"

namespace Engine {

class GameObject;
class Transform;

// The three calls a running component may get on every step or frame.
enum class Beat : std::uint8_t { Fixed, Frame, Late, Count };

class Component : public Object {
public:
    Component() = default;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    const std::string& GetName() const override;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component: it runs now up to its first wait, then once per frame
    // after the frame's updates, and stops when the object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Runs when the document that holds it has been built and its references linked, before any
    // other hook: throw AssetError to refuse values that could never work.
    virtual void CheckAuthoredValues() {}

    // This component's subscriptions to events, hooks and clicks; the runtime ends them right after
    // OnDestroy.
    Subscriptions subscriptions;

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The engine's own versions do nothing and tell the runtime so: a component that keeps one of
    // them is called there once, then never again (an override has no reason to call them).
    virtual void Update() { Rest(Beat::Frame); }
    virtual void FixedUpdate() { Rest(Beat::Fixed); }
    virtual void LateUpdate() { Rest(Beat::Late); }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Runtime;
    void Sync();
    static std::uint8_t BitOf(Beat beat) { return static_cast<std::uint8_t>(1u << static_cast<int>(beat)); }
    void Rest(Beat beat) { resting |= BitOf(beat); }
    bool IsResting(Beat beat) const { return (resting & BitOf(beat)) != 0; }

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool running = false;      // between OnEnable and OnDisable
    std::uint8_t resting = 0;  // the beats whose call is the engine's empty one
    // Index in the runtime's list of running components for each beat, or -1.
    int slots[static_cast<int>(Beat::Count)] = {-1, -1, -1};
};

}  // namespace Engine
