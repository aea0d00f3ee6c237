/*
 * Connects the two toggle switches to their managers; no state is kept here, so each query asks
 * the manager afresh and a click without a manager changes nothing.
 */
#include "game/feedback/FeedbackToogleButtons.hpp"

#include "framework/sound/ISoundManager.hpp"
#include "game/feedback/VibrationManager.hpp"

namespace Vossary::UI {

using Pellum::Sound::ISoundManager;

bool SoundSwitch::IsOn() {
    const ISoundManager* manager = ISoundManager::GetInstance();
    return manager && manager->IsEnabled();
}

void SoundSwitch::Toogle() {
    if (ISoundManager* manager = ISoundManager::GetInstance()) manager->ToogleSound();
}

// The enabled flag comes from a static call that needs no instance, so the instance check is what
// makes the toggle show off without a manager.
bool VibrationSwitch::IsOn() {
    return VibrationManager::GetInstance() && VibrationManager::IsVibrationEnabled();
}

void VibrationSwitch::Toogle() {
    if (VibrationManager::GetInstance()) VibrationManager::ToogleVibration();
}

}  // namespace Vossary::UI
