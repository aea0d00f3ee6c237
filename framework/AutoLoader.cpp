/*
 * Brings up the framework's managers in a fixed order, at most once per runtime. An otherwise
 * empty service acts as the marker: it belongs to the runtime, so a new runtime starts without it
 * and gets its own start-up.
 */
#include "framework/AutoLoader.hpp"

#include "framework/core/ApplicationManager.hpp"
#include "framework/core/PellumLogManager.hpp"
#include "framework/core/TweenManager.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "platform/engine/Runtime.hpp"

namespace Pellum::Core {
namespace {
// Marks the runtime the start-up ran for, so that it runs once per application run.
class StartupDone : public Engine::Service {
public:
    explicit StartupDone(Engine::Runtime&) {}
};
}  // namespace

void AutoLoader::LoadAutoLoadableObjects() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    if (runtime.FindService<StartupDone>()) return;
    // Asking for the service creates it. This comes before the managers, so a nested call during
    // their set-up returns at once.
    runtime.GetService<StartupDone>();
    Scriptable::ScriptableManager::Initialize();
    Pool::PoolsManager::Initialize();
    Engine::GameObject::Create("ApplicationManager").AddComponent<ApplicationManager>();
    TweenManager::Initialize();
    Engine::GameObject::Create("PellumLogManager").AddComponent<PellumLogManager>();
    // Warming comes last, when the settings registry, the pools and both manager objects exist.
    Pool::PoolsManager::Warm();
}

}  // namespace Pellum::Core
