/*
 * Loads the pose settings and ties the camera to the four moments of a level.
 */
#include "game/feedback/MainCamera.hpp"

#include "framework/core/Events.hpp"
#include "framework/scriptable/ScriptableManager.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

// The settings are set before the subscriptions, so a handler finds them ready. The handlers are
// virtual and called through member pointers, so a subclass only has to override one to react; no
// further subscription is needed.
void MainCamera::OnCreate() {
    StateMachineCamera::OnCreate();
    settings = &Pellum::Scriptable::ScriptableManager::GetScriptable<MainCameraSettings>();
    subscriptions.Add(Events::AfterGenerationReset, this, &MainCamera::OnAfterGenerationReset);
    subscriptions.Add(Events::GameStarted, this, &MainCamera::OnGameStarted);
    subscriptions.Add(Events::GameSucceed, this, &MainCamera::OnGameSucceed);
    subscriptions.Add(Events::GameLosed, this, &MainCamera::OnGameLosed);
}

}  // namespace Vossary
