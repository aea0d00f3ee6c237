/*
 * Passes the engine's scene-loaded, focus and pause signals on to the matching global events, with
 * focus loss and pause taking one path and their opposites the other.
 */
#include "framework/core/ApplicationManager.hpp"

#include "framework/core/Events.hpp"

namespace Pellum::Core {

void ApplicationManager::OnCreate() {
    GetGameObject().DontDestroyOnLoad();
    Engine::Runtime& runtime = Engine::Runtime::Current();
    subscriptions.Add(runtime.SceneLoaded(), this, &ApplicationManager::OnSceneLoaded);
    subscriptions.Add(runtime.FocusChanged(), this, &ApplicationManager::OnApplicationFocus);
    subscriptions.Add(runtime.PauseChanged(), this, &ApplicationManager::OnApplicationPause);
}

void ApplicationManager::OnSceneLoaded() {
    Events::SceneLoaded.Call();
}

void ApplicationManager::OnApplicationFocus(bool focus) {
    focus ? Resumed() : Paused();
}

void ApplicationManager::OnApplicationPause(bool pause) {
    // The two signals have opposite senses: true means resumed for focus but paused here.
    pause ? Paused() : Resumed();
}

void ApplicationManager::Paused() {
    // The time scale is set before the event goes out, in both directions.
    if (isNeedToChangeTimeScale) Engine::GetTime().timeScale = 0;
    Events::ApplicationPaused.Call();
}

void ApplicationManager::Resumed() {
    if (isNeedToChangeTimeScale) Engine::GetTime().timeScale = 1;
    Events::ApplicationResumed.Call();
}

}  // namespace Pellum::Core
