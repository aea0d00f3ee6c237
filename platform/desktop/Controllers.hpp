#pragma once
// The connected game controllers, opened as they come and closed as they go, and the rumble patterns
// played on them (Desktop::Rumble forwards to the one the running app owns).
#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/desktop/Rumble.hpp"

namespace Desktop {

class Controllers {
public:
    Controllers();
    ~Controllers();
    Controllers(const Controllers&) = delete;
    Controllers& operator=(const Controllers&) = delete;

    // The running app's controllers; null outside Desktop::Run.
    static Controllers* GetCurrent() { return s_instance; }

    // Device added and removed events.
    void OnEvent(const SDL_Event& event);
    void Play(RumblePreset preset);
    bool CanRumble() const;
    std::optional<RumblePreset> GetLastPlayed() const { return lastPlayed; }
    // Starts the pulses of a pattern that are due.
    void Update(float seconds);

private:
    struct Pulse {
        float delay;  // seconds after the pattern starts
        float low;    // motor strengths 0..1
        float high;
        int milliseconds;
    };
    void Open(int deviceIndex);
    void Start(const Pulse& pulse);

    static Controllers* s_instance;
    std::vector<SDL_GameController*> pads;
    std::vector<Pulse> pending;  // pulses of the playing pattern not yet started
    float elapsed = 0;
    std::optional<RumblePreset> lastPlayed;
};

}  // namespace Desktop
