#pragma once
// The game's haptic presets through the browser's Vibration API, where the browser has one (phones'
// Chrome does; Safari and desktops do nothing). Installed as the haptics player while it lives.
#include "platform/haptics/Haptics.hpp"

namespace Web {

class Vibration final : public Haptics::Player {
public:
    Vibration() { Haptics::SetPlayer(this); }
    ~Vibration() override { Haptics::SetPlayer(nullptr); }
    Vibration(const Vibration&) = delete;
    Vibration& operator=(const Vibration&) = delete;

    void Play(Haptics::Preset preset) override;
};

}  // namespace Web
