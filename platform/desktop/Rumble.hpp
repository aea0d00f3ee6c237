#pragma once
// Haptic presets as game-controller rumble. While Desktop::Run is running, Play drives the rumble of
// every connected controller; without a controller (or outside Run) it does nothing. Run also plays
// the game's haptic presets (Haptics::Play) through it.
#include <optional>

namespace Desktop {

enum class RumblePreset {
    Rigid,    // one short, hard knock
    Success,  // two light pulses
    Failure,  // one long, low buzz
};

class Rumble {
public:
    static void Play(RumblePreset preset);
    // A controller that can rumble is connected.
    static bool IsAvailable();
    // The pattern last played during this Run, controller or not (for tools and tests); none
    // outside Run.
    static std::optional<RumblePreset> GetLastPlayed();
};

}  // namespace Desktop
