/*
 * Watches input each frame and turns it, and the panel's commands, into time scale changes and
 * events that other objects subscribe to. The pause state is not stored: it is read back from the
 * engine's time scale, which this code sets to 0 or 1.
 */
#include "framework/devpanel/DevPanelManager.hpp"

#include "framework/core/Events.hpp"
#include "framework/devpanel/DevPanelHideable.hpp"
#include "framework/utils/Extensions.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/engine/Runtime.hpp"

namespace Pellum::DevPanel {

namespace {
constexpr int TouchesToOpen = 3;
constexpr float PausedBelowTimeScale = 0.1f;
}  // namespace

void DevPanelManager::SelectLevel(int level) {
    // Stored before the reset is requested, because the rebuilt level is chosen from this value.
    Engine::Preferences::Current().SetInt(LevelKey, level);
    Events::ResetAvailable.Call();
    Events::RequestReset.Call();
}

void DevPanelManager::PauseGame() {
    Engine::GetTime().timeScale = 0;
    Events::DebugPanelRequestPause.Call();
}

void DevPanelManager::ResumeGame() {
    Engine::GetTime().timeScale = 1;
    Events::DebugPanelRequestResume.Call();
}

bool DevPanelManager::IsGamePaused() {
    return Engine::GetTime().timeScale < PausedBelowTimeScale;
}

void DevPanelManager::OnCreate() {
    BaseSingleton::OnCreate();
    for (DevPanelHideable* hideable : Extensions::FindObjectsOfTypeIncludingDisabled<DevPanelHideable>()) {
        hideable->OnSubscribe();
    }
    subscriptions.Add(Events::BeforeGenerationReset, this, &DevPanelManager::OnBeforeGenerationReset);
}

void DevPanelManager::Update() {
    if (!isDebugPanelActive) return;
    // The touch test holds for as long as three fingers rest on the screen, so the request repeats
    // every frame; the key asks once per press.
    if (Engine::Input::GetTouchCount() >= TouchesToOpen || Engine::Input::GetKeyDown(Engine::KeyCode::D)) {
        Events::RequestDebugPanelShow.Call();
    }
}

void DevPanelManager::OnBeforeGenerationReset() {
    // Without this a reset during a pause would leave the new level frozen.
    Engine::GetTime().timeScale = 1;
}

}  // namespace Pellum::DevPanel
