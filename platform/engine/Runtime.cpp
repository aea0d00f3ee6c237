/*
 * Drives the scene frame by frame. Tick moves the clocks, then interleaves phase hooks with walks
 * over the component lists, one list for each beat. Enabling a component appends it to those lists
 * and queues its start; stopping it only empties its slots, so calls made during a walk can do
 * either. Destroying takes an object out of the scene and ends its lifetime, while its memory
 * waits in the graveyard until Tick has run the EndOfFrame hooks. A standard exception from a
 * hook, a component call or a routine is logged, and the work goes on.
 */
#include "platform/engine/Runtime.hpp"

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Input.hpp"

namespace Engine {
namespace {
// Head of a chain linked through previous. Each destructor puts back the runtime its constructor
// found, so nested runtimes must end in reverse order of creation.
Runtime* s_current = nullptr;
}

Runtime::Runtime() : previous(s_current) {
    s_current = this;
    for (BeatList& list : beats) list.members.reserve(1024);
    pendingStarts.reserve(256);
    routines.reserve(64);
}

Runtime::~Runtime() {
    // Objects first (their destroy hooks may still use services), then services newest first.
    while (!roots.empty()) DestroyObjectNow(*roots.back());
    // Freed while the services still exist, for component destructors that use them.
    graveyard.clear();
    // A service enters the order after its constructor returns. If A asks for B while being built,
    // the order is B, A, so A goes first and never outlives B.
    for (auto it = serviceOrder.rbegin(); it != serviceOrder.rend(); ++it) {
        const Service& service = **it;  // typeid of a plain reference: no call inside it
        services.erase(typeid(service));
    }
    // Restored last, so that the destroy hooks above still find this runtime through Current.
    s_current = previous;
}

Runtime& Runtime::Current() {
    if (!s_current) throw std::logic_error("no engine runtime exists");
    return *s_current;
}

bool Runtime::HasCurrent() {
    return s_current != nullptr;
}

// ---- frame ----

void Runtime::Tick(float frameSeconds) {
    // Negative time counts as zero. With a maximum of 0.1 and a scale of 0.5, a frame of 0.4 s
    // adds 0.4 to the unscaled clock but only 0.05 to the scaled one.
    const float real = std::max(frameSeconds, 0.0f);
    const float bounded = std::min(real, time.maximumDeltaTime);
    time.unscaledDeltaTime = real;
    time.deltaTime = bounded * time.timeScale;
    time.unscaledTime += real;
    time.time += time.deltaTime;
    ++time.frameCount;

    RunHooks(Phase::Feed);
    RunHooks(Phase::Input);

    // Fixed steps catch up with scaled time; the bound on the frame's time bounds their number.
    const double step = time.fixedDeltaTime;
    // The tolerance keeps rounding from putting off a step that is due. With a step of 0.02, time
    // 0.05 and fixed time 0, two steps run and 0.01 is left for later frames. The step must be
    // above zero, or the loop would not end.
    while (time.fixedTime + step <= time.time + 1e-9) {
        time.fixedTime += step;
        time.inFixedStep = true;
        // Code inside a step reads the step's length as deltaTime; the frame's own value comes
        // back afterwards.
        const float frameDelta = time.deltaTime;
        time.deltaTime = time.fixedDeltaTime;
        RunStarts();
        ForEachRunning(Beat::Fixed, [](Component& c) { c.FixedUpdate(); });
        RunHooks(Phase::FixedUpdate);
        RunHooks(Phase::Physics);
        time.deltaTime = frameDelta;
        time.inFixedStep = false;
    }
    // How far time has gone towards the next step: 0.05 against a fixed time of 0.04 with steps of
    // 0.02 gives 0.5. The clamp covers a step that the tolerance let run slightly early.
    time.interpolation = static_cast<float>(std::clamp((time.time - time.fixedTime) / step, 0.0, 1.0));

    // Needed again here for frames without a fixed step and for components enabled during the last
    // one.
    RunStarts();
    ForEachRunning(Beat::Frame, [](Component& c) { c.Update(); });
    RunHooks(Phase::Update);
    RunRoutines();
    ForEachRunning(Beat::Late, [](Component& c) { c.LateUpdate(); });
    RunHooks(Phase::LateUpdate);
    FlushDestroyQueue();
    RunHooks(Phase::EndOfFrame);
    // Pointers to objects destroyed in this frame stay valid through the EndOfFrame hooks, but not
    // into Render.
    graveyard.clear();
    RunHooks(Phase::Render);
    Input::EndFrame();
}

void Runtime::Advance(float seconds, float frameSeconds) {
    // Whole frames only: 0.6 s in frames of 0.25 runs three. The tolerance prevents an extra frame
    // when the sum falls just short through rounding. frameSeconds must be above zero.
    for (double passed = 0; passed + 1e-6 < seconds; passed += frameSeconds) Tick(frameSeconds);
}

void Runtime::RunHooks(Phase phase) {
    hooks[static_cast<int>(phase)].ForEach([](const Delegate<>& hook) {
        try {
            hook();
        } catch (const std::exception& error) {
            ErrorLog::Exception(error);  // one faulty system must not stop the frame
        }
    });
}

// Walks by index, because a call may enable components and so reallocate the list.
template <class Call>
void Runtime::ForEachRunning(Beat beat, Call call) {
    Compact(beat);
    // A counter rather than a flag, so that a walk started inside another does not let Compact
    // move slots under the outer one.
    ++iterating;
    std::vector<Component*>& members = beats[static_cast<int>(beat)].members;
    // Components enabled during the walk join from the next phase on.
    const std::size_t count = members.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = members[i];
        if (!component) continue;
        try {
            call(*component);
        } catch (const std::exception& error) {
            ErrorLog::Exception(error, component);
        }
        // Still there unless the call stopped it; alive until the end of the frame in any case.
        if (members[i] == component && component->IsResting(beat)) Leave(beat, *component);
    }
    --iterating;
}

// Closes the holes, keeps the order and renumbers the slots: A, hole, B becomes A, B, and B's slot
// goes from 2 to 1.
void Runtime::Compact(Beat beat) {
    BeatList& list = beats[static_cast<int>(beat)];
    if (iterating || list.holes == 0) return;
    std::size_t write = 0;
    for (Component* component : list.members) {
        if (!component) continue;
        component->slots[static_cast<int>(beat)] = static_cast<int>(write);
        list.members[write++] = component;
    }
    list.members.resize(write);
    list.holes = 0;
}

void Runtime::Leave(Beat beat, Component& component) {
    int& slot = component.slots[static_cast<int>(beat)];
    // Slot -1 means not in this list. A component that already left because it rests passes
    // through here harmlessly when it is stopped.
    if (slot < 0) return;
    BeatList& list = beats[static_cast<int>(beat)];
    list.members[static_cast<std::size_t>(slot)] = nullptr;
    ++list.holes;
    slot = -1;
}

// The component must not be in the lists already: a second entry would overwrite its slot number,
// and Leave could no longer reach the first.
void Runtime::StartComponent(Component& component) {
    for (int b = 0; b < static_cast<int>(Beat::Count); ++b) {
        const auto beat = static_cast<Beat>(b);
        if (component.IsResting(beat)) continue;
        std::vector<Component*>& members = beats[b].members;
        component.slots[b] = static_cast<int>(members.size());
        members.push_back(&component);
    }
    if (!component.started) pendingStarts.emplace_back(&component);
}

void Runtime::StopComponent(Component& component) {
    for (int b = 0; b < static_cast<int>(Beat::Count); ++b) Leave(static_cast<Beat>(b), component);
}

void Runtime::RunStarts() {
    // Start hooks may enable more components; those start in this same pass.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Component* component = pendingStarts[i].Get();
        // Drops repeated entries, left when a component is stopped and enabled again before its
        // start. One that is stopped now is queued again by StartComponent.
        if (!component || component->started || !component->running) continue;
        // Set before the call, so a Start that throws is not repeated.
        component->started = true;
        try {
            component->Start();
        } catch (const std::exception& error) {
            ErrorLog::Exception(error, component);
        }
    }
    pendingStarts.clear();
}

// ---- routines ----

RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
    const RoutineId id = ++lastRoutineId;
    try {
        routine.Resume();  // runs now up to its first wait
    } catch (const std::exception& error) {
        ErrorLog::Exception(error, &owner);
        return id;
    }
    if (!routine.IsDone()) routines.push_back({id, &owner, owner.GetLifetime(), std::move(routine)});
    return id;
}

// Only marks the entry; RunRoutines erases it after its walk. A routine can therefore stop itself
// without its frame being destroyed while it runs.
void Runtime::StopRoutine(RoutineId id) {
    for (auto& entry : routines) {
        if (entry.id == id) entry.owner = nullptr;
    }
}

void Runtime::StopRoutinesOf(const Component& owner) {
    for (auto& entry : routines) {
        if (entry.owner == &owner) entry.owner = nullptr;
    }
}

void Runtime::RunRoutines() {
    // Routines started during this walk have already run to their first wait, so they are left for
    // the next frame.
    const std::size_t count = routines.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!routines[i].owner || routines[i].ownerLife.expired()) continue;
        Component* owner = routines[i].owner;
        // An inactive object ends its routines; they do not resume when it becomes active again.
        if (!owner->GetGameObject().IsActiveInHierarchy()) {
            routines[i].owner = nullptr;
            continue;
        }
        // A routine may start others (the list grows): index, never hold a reference across Resume.
        Routine current = std::move(routines[i].routine);
        try {
            current.Resume();
        } catch (const std::exception& error) {
            ErrorLog::Exception(error, owner);
            // When an awaited child throws, the outer routine is still suspended, not done, so the
            // check below would keep it.
            routines[i].owner = nullptr;
        }
        if (current.IsDone()) routines[i].owner = nullptr;
        routines[i].routine = std::move(current);
    }
    std::erase_if(routines,
                  [](const RoutineEntry& entry) { return !entry.owner || entry.ownerLife.expired(); });
}

// ---- objects ----

void Runtime::AddRoot(std::shared_ptr<GameObject> object) {
    roots.push_back(std::move(object));
}

// For Canvas/Start/Play the head is Canvas and the root searches for Start/Play. Roots may share a
// name, so a miss below one goes on to the next.
GameObject* Runtime::FindObject(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->IsDestroyed() || root->GetName() != head) continue;
        if (slash == std::string_view::npos) return root.get();
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void Runtime::Destroy(Object& object) {
    // The flag keeps an object from being queued twice; until the flush it stays in the scene and
    // keeps running.
    if (object.IsDestroyed() || object.destroyRequested) return;
    object.destroyRequested = true;
    destroyQueue.emplace_back(&object);
}

void Runtime::DestroyImmediate(Object& object) {
    if (object.IsDestroyed()) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(&object)) {
        DestroyObjectNow(*gameObject);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    }
}

void Runtime::FlushDestroyQueue() {
    // Destroy hooks may queue more destroys; they happen in this same flush.
    for (std::size_t i = 0; i < destroyQueue.size(); ++i) {
        if (Object* object = destroyQueue[i].Get()) DestroyImmediate(*object);
    }
    destroyQueue.clear();
}

void Runtime::RetireComponent(Component& component) {
    try {
        if (component.running) {
            // Cleared and taken off the lists before OnDisable, so the hook sees a component that
            // has already stopped.
            component.running = false;
            StopComponent(component);
            StopRoutinesOf(component);
            component.OnDisable();
        }
        // Checked apart from running, so a disabled component still gets its OnDestroy.
        if (component.created) component.OnDestroy();
    } catch (const std::exception& error) {
        ErrorLog::Exception(error, &component);
    }
    // Outside the try, so these ends are reached even after a hook threw a standard exception.
    component.subscriptions.End();
    component.lifetime.reset();
}

// The loops over children here and over roots in the destructor end only because Detach takes the
// object out of its owner's list.
void Runtime::DestroyObjectNow(GameObject& object) {
    object.destroyRequested = true;
    // Children first, deepest first, so that parents still exist while children shut down.
    while (!object.children.empty()) DestroyObjectNow(*object.children.back());
    // The size is read anew each time, so components added by a hook are retired too.
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        std::shared_ptr<Component> component = object.components[i];  // kept alive through its hooks
        if (!component->IsDestroyed()) RetireComponent(*component);
    }
    object.lifetime.reset();
    std::shared_ptr<GameObject> owned = object.Detach();
    object.parent = nullptr;
    for (auto& component : object.components) graveyard.push_back(std::move(component));
    object.components.clear();
    if (owned) graveyard.push_back(std::move(owned));
}

void Runtime::DestroyComponentNow(Component& component) {
    auto& list = component.GetGameObject().components;
    auto found = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (found == list.end()) return;
    // Holds the component through its hooks. They may change the list and invalidate the iterator,
    // hence the erase by value below.
    std::shared_ptr<Component> owned = *found;
    component.destroyRequested = true;
    RetireComponent(component);
    std::erase(list, owned);
    graveyard.push_back(std::move(owned));
}

void Runtime::UnloadScene() {
    for (std::size_t i = roots.size(); i-- > 0;) {
        // Hooks may destroy other roots too. If root 2 of three takes root 1 with it, one root is
        // left and index 1 is skipped.
        if (i < roots.size() && !roots[i]->IsPersistent()) DestroyObjectNow(*roots[i]);
    }
}

}  // namespace Engine
