#include "game/feedback/MainCamera.hpp"

#include "framework/core/Events.hpp"
#include "framework/scriptable/ScriptableManager.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

void MainCamera::OnCreate() {
    StateMachineCamera::OnCreate();
    settings = &Pellum::Scriptable::ScriptableManager::GetScriptable<MainCameraSettings>();
    Events::AfterGenerationReset += Handler(this, &MainCamera::OnAfterGenerationReset);
    Events::GameStarted += Handler(this, &MainCamera::OnGameStarted);
    Events::GameSucceed += Handler(this, &MainCamera::OnGameSucceed);
    Events::GameLosed += Handler(this, &MainCamera::OnGameLosed);
}

void MainCamera::OnDestroy() {
    Events::AfterGenerationReset -= Handler(this, &MainCamera::OnAfterGenerationReset);
    Events::GameStarted -= Handler(this, &MainCamera::OnGameStarted);
    Events::GameSucceed -= Handler(this, &MainCamera::OnGameSucceed);
    Events::GameLosed -= Handler(this, &MainCamera::OnGameLosed);
    StateMachineCamera::OnDestroy();
}

}  // namespace Vossary
