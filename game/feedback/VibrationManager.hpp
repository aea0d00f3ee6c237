#pragma once
// Turns vibration requests and race results into the haptics layer's preset patterns while the
// player has vibration on. The "continuous" rigid tap that dragging, board changes and most buttons
// ask for is rate-limited: requests inside the cooldown are dropped, not queued.
#include "framework/utils/BaseSingleton.hpp"
#include "platform/haptics/Haptics.hpp"

namespace Vossary {

class VibrationManager : public Pellum::Utils::BaseSingleton<VibrationManager> {
public:
    // Shortest time between two rate-limited taps, seconds.
    float continiousRigidImpactDelay = 0.15f;
    // False while a rate-limited tap cools down.
    bool isContiniousRigidImpactAvailable = true;

    // The stored switch, read on every call: on exactly when it holds 1 (nothing stored reads as 1).
    static bool IsVibrationEnabled();
    // Stores 0 when on, 1 when off; raises no event.
    static void ToogleVibration();
    static void Haptic(Haptics::Preset preset);

    void OnRequestRigidVibration();
    void OnRequestContiniousRigidVibration();
    void OnGameSucceed();
    void OnGameLosed();

protected:
    void OnCreate() override;
};

}  // namespace Vossary
