#pragma once
// The runtime owns the scene and runs the frame:
//   input → fixed steps (fixed updates, then physics) → updates → tweens → routines → late updates
//   → late tweens → end-of-frame destroys → render.
// Systems outside the engine core (tweening, physics, the UI canvas, the front end) join the frame
// through phase hooks and live as services of the runtime. One runtime is current at a time; tests
// make their own.
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/ObserverList.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Time.hpp"

namespace Engine {

// Feed runs ahead of Input, for a driver that must act before the systems that read the input.
enum class Phase { Feed, Input, FixedUpdate, Physics, Update, LateUpdate, EndOfFrame, Render, Count };

// A system that lives as long as the runtime, made on first use with GetService.
class Service {
public:
    virtual ~Service() = default;
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool HasCurrent();

    Time& GetTime() { return time; }

    // One frame in which `frameSeconds` of real time passed.
    void Tick(float frameSeconds);
    // Frames of `frameSeconds` until `seconds` of real time have passed.
    void Advance(float seconds, float frameSeconds = 1.0f / 60.0f);

    // The hooks of a phase, run in the order added; a hook that throws is logged and the frame goes
    // on. Join with a Subscriptions member: `hooks.Add(runtime.GetHooks(Phase::Input), this, &X::Y)`.
    ObserverList<>& GetHooks(Phase phase) { return hooks[static_cast<int>(phase)]; }

    template <class S>
    S& GetService();
    template <class S>
    S* FindService() const;

    // ---- objects ----
    const std::vector<std::shared_ptr<GameObject>>& GetRoots() const { return roots; }
    // Deferred to the end of the frame.
    void Destroy(Object& object);
    void DestroyImmediate(Object& object);
    // Destroys every root that is not marked to survive scene loads.
    void UnloadScene();
    // First object with this path of names from a root ("Canvas/Start/Play"); inactive ones too.
    GameObject* FindObject(std::string_view path) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;

    // ---- notifications from the platform ----
    ObserverList<>& SceneLoaded() { return sceneLoaded; }
    ObserverList<bool>& FocusChanged() { return focusChanged; }
    ObserverList<bool>& PauseChanged() { return pauseChanged; }
    // The back key (Escape, a phone's back gesture) was pressed and nothing on screen took it: a
    // front end may leave the game, as a phone app does from its first screen.
    ObserverList<>& BackUnanswered() { return backUnanswered; }
    void RequestQuit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

private:
    friend class GameObject;
    friend class Component;

    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        std::weak_ptr<const void> ownerLife;
        Routine routine;
    };

    void AddRoot(std::shared_ptr<GameObject> object);
    void StartComponent(Component& component);
    void StopComponent(Component& component);
    void RunStarts();
    // The running components of one beat: a stop leaves a hole that the next walk closes, so that a
    // reset stopping hundreds of components does not move the list once for each of them.
    struct BeatList {
        std::vector<Component*> members;
        int holes = 0;
    };
    template <class Call>
    void ForEachRunning(Beat beat, Call call);
    void Compact(Beat beat);
    void Leave(Beat beat, Component& component);
    void RunHooks(Phase phase);
    void RunRoutines();
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component& owner);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void RetireComponent(Component& component);
    void FlushDestroyQueue();

    Time time;
    std::vector<std::shared_ptr<GameObject>> roots;
    // Enabled components of active objects, in the order they were enabled, for each beat; one
    // that keeps the engine's empty call for a beat leaves that beat's list after its first call.
    BeatList beats[static_cast<int>(Beat::Count)];
    int iterating = 0;
    std::vector<Ref<Component>> pendingStarts;
    std::vector<RoutineEntry> routines;
    RoutineId lastRoutineId = 0;
    std::vector<Ref<Object>> destroyQueue;
    // Destroyed objects are freed at the end of the frame, so that a destroy from inside one of the
    // object's own hooks never frees the code that is running.
    std::vector<std::shared_ptr<Object>> graveyard;
    ObserverList<> hooks[static_cast<int>(Phase::Count)];
    std::unordered_map<std::type_index, std::unique_ptr<Service>> services;
    std::vector<Service*> serviceOrder;
    ObserverList<> sceneLoaded;
    ObserverList<bool> focusChanged;
    ObserverList<bool> pauseChanged;
    ObserverList<> backUnanswered;
    bool quitRequested = false;
    Runtime* previous = nullptr;
};

// Shorthands for the current runtime.
inline Time& GetTime() {
    return Runtime::Current().GetTime();
}
inline void Destroy(Object& object) {
    Runtime::Current().Destroy(object);
}
inline void DestroyImmediate(Object& object) {
    Runtime::Current().DestroyImmediate(object);
}

// ---- templates ----

template <class S>
S& Runtime::GetService() {
    auto found = services.find(typeid(S));
    if (found != services.end()) return static_cast<S&>(*found->second);
    auto service = std::make_unique<S>(*this);
    S& result = *service;
    serviceOrder.push_back(service.get());
    services.emplace(typeid(S), std::move(service));
    return result;
}

template <class S>
S* Runtime::FindService() const {
    auto found = services.find(typeid(S));
    return found == services.end() ? nullptr : static_cast<S*>(found->second.get());
}

template <class T>
void Runtime::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto& root : roots) root->GetComponentsInChildren(out, includeInactive);
}

template <class T>
T* Runtime::FindObjectOfType(bool includeInactive) const {
    for (const auto& root : roots) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

}  // namespace Engine
