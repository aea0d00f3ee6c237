/*
 * Plays haptic presets for the events subscribed to in OnCreate. The handlers all go through
 * Haptic, which reads the stored switch at the moment of the call, so a toggle counts from the
 * next request on. The continuous request has a gate in front of that: a flag that a tap closes
 * and a delayed sequence opens again.
 */
#include "game/feedback/VibrationManager.hpp"

#include "framework/core/Events.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/Preferences.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

bool VibrationManager::IsVibrationEnabled() {
    return Engine::Preferences::Current().GetInt(PrefsKeys::Vibration, 1) == 1;
}

void VibrationManager::ToogleVibration() {
    // Any stored value other than 1 counts as off, so toggling a stored 5 writes 1.
    Engine::Preferences::Current().SetInt(PrefsKeys::Vibration, IsVibrationEnabled() ? 0 : 1);
}

void VibrationManager::Haptic(Haptics::Preset preset) {
    if (IsVibrationEnabled()) Haptics::Play(preset);
}

void VibrationManager::OnCreate() {
    BaseSingleton::OnCreate();
    isContiniousRigidImpactAvailable = true;
    subscriptions.Add(Events::RequestRigidVibration, this, &VibrationManager::OnRequestRigidVibration);
    subscriptions.Add(Events::RequestContiniousRigidVibration, this,
                      &VibrationManager::OnRequestContiniousRigidVibration);
    subscriptions.Add(Events::GameSucceed, this, &VibrationManager::OnGameSucceed);
    subscriptions.Add(Events::GameLosed, this, &VibrationManager::OnGameLosed);
}

void VibrationManager::OnRequestRigidVibration() {
    Haptic(Haptics::Preset::RigidImpact);
}

// The cooldown starts whether or not the tap is felt: with vibration off it still blocks the next one.
void VibrationManager::OnRequestContiniousRigidVibration() {
    if (!isContiniousRigidImpactAvailable) return;
    Haptic(Haptics::Preset::RigidImpact);
    isContiniousRigidImpactAvailable = false;
    // With the default delay of 0.15, requests at 0, 0.10 and 0.20 seconds tap at 0 and 0.20; the
    // dropped one does not lengthen the wait.
    Sequence(
        {Delay(continiousRigidImpactDelay), OnFinish([this] { isContiniousRigidImpactAvailable = true; })});
}

void VibrationManager::OnGameSucceed() {
    Haptic(Haptics::Preset::Success);
}
void VibrationManager::OnGameLosed() {
    Haptic(Haptics::Preset::Failure);
}

}  // namespace Vossary
