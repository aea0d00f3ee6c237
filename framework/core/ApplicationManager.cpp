#include "framework/core/ApplicationManager.hpp"

#include "framework/core/Events.hpp"

namespace Pellum::Core {

void ApplicationManager::OnCreate() {
    GetGameObject().DontDestroyOnLoad();
    Engine::Runtime& runtime = Engine::Runtime::Current();
    sceneHook = runtime.SceneLoaded().Add([this] { OnSceneLoaded(); });
    focusHook = runtime.FocusChanged().Add([this](bool focus) { OnApplicationFocus(focus); });
    pauseHook = runtime.PauseChanged().Add([this](bool pause) { OnApplicationPause(pause); });
}

void ApplicationManager::OnDestroy() {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    runtime.SceneLoaded().Remove(sceneHook);
    runtime.FocusChanged().Remove(focusHook);
    runtime.PauseChanged().Remove(pauseHook);
}

void ApplicationManager::OnSceneLoaded() {
    Events::SceneLoaded.Call();
}

void ApplicationManager::OnApplicationFocus(bool focus) {
    focus ? Resumed() : Paused();
}

void ApplicationManager::OnApplicationPause(bool pause) {
    pause ? Paused() : Resumed();
}

void ApplicationManager::Paused() {
    if (isNeedToChangeTimeScale) Engine::GetTime().timeScale = 0;
    Events::ApplicationPaused.Call();
}

void ApplicationManager::Resumed() {
    if (isNeedToChangeTimeScale) Engine::GetTime().timeScale = 1;
    Events::ApplicationResumed.Call();
}

}  // namespace Pellum::Core
