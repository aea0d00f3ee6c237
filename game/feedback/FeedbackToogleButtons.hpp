#pragma once
// The settings toggles of the sound and vibration switches, in both toggle looks. A toggle shows off
// when its manager is not in the scene. Its click flips the switch and then asks for a tap and a
// click sound, which the freshly set switches let through or not: turning sound off is silent,
// turning vibration on is confirmed by a tap.
#include "framework/core/Events.hpp"
#include "framework/ui/ToogleButtons.hpp"

namespace Vossary::UI {

struct SoundSwitch {
    static bool IsOn();
    static void Toogle();
};

struct VibrationSwitch {
    static bool IsOn();
    static void Toogle();
};

template <class Look, class Switch>
class SwitchToogleButton : public Look {
public:
    bool IsToogleOn() override { return Switch::IsOn(); }
    void OnToogle() override {
        Switch::Toogle();
        Pellum::Events::RequestRigidVibration.Call();
        Pellum::Events::RequestClickSound.Call();
    }
};

class SoundImageToogleButton final : public SwitchToogleButton<Pellum::UI::ImageToogleButton, SoundSwitch> {};
class SoundSimpleToogleButton final : public SwitchToogleButton<Pellum::UI::SimpleToogleButton, SoundSwitch> {
};
class VibrationImageToogleButton final
    : public SwitchToogleButton<Pellum::UI::ImageToogleButton, VibrationSwitch> {};
class VibrationSimpleToogleButton final
    : public SwitchToogleButton<Pellum::UI::SimpleToogleButton, VibrationSwitch> {};

}  // namespace Vossary::UI
