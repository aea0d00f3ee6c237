/*
 * Turns changes of a component's state into hook calls. Sync compares the state the object and the
 * enabled flag ask for with what created and running record, and calls only the hooks that close
 * the gap, so repeating it is harmless. Routine calls are passed on to the current runtime.
 */
#include "platform/engine/Component.hpp"

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"

namespace Engine {

Transform& Component::GetTransform() const {
    return gameObject->GetTransform();
}

const std::string& Component::GetName() const {
    static const std::string Unattached = "(unattached)";
    return gameObject ? gameObject->GetName() : Unattached;
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (gameObject && gameObject->built) Sync();
}

bool Component::IsActiveAndEnabled() const {
    return running;
}

void Component::Sync() {
    if (IsDestroyed()) return;
    const bool active = gameObject->activeInHierarchy;
    try {
        if (active && !created) {
            // Set before the hook, so a nested Sync cannot run OnCreate twice; it also stays set
            // if OnCreate throws, so creation is not retried.
            created = true;
            OnCreate();
            if (IsDestroyed()) return;
        }
        // Activity is read afresh because OnCreate may have deactivated the object.
        const bool shouldRun = gameObject->activeInHierarchy && enabled && created;
        Runtime& runtime = Runtime::Current();
        if (shouldRun && !running) {
            running = true;
            runtime.StartComponent(*this);
            OnEnable();
        } else if (!shouldRun && running) {
            running = false;
            runtime.StopComponent(*this);
            // Deactivating the object ends its routines; switching the component off does not.
            if (!gameObject->activeInHierarchy) runtime.StopRoutinesOf(*this);
            OnDisable();
        }
    } catch (const std::exception& error) {
        ErrorLog::Exception(error, this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    return Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    Runtime::Current().StopRoutine(id);
}

void Component::StopAllRoutines() {
    Runtime::Current().StopRoutinesOf(*this);
}

}  // namespace Engine
