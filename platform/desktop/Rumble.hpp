#pragma once
// Haptic presets as game-controller rumble. While Desktop::Run is running, Play drives the rumble of
// every connected controller; without a controller (or outside Run) it does nothing.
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
};

}  // namespace Desktop
