/*
 * Tracks the connected game controllers through SDL's device events and plays short rumble
 * patterns on them all at once. Rumble's static functions find the live Controllers object through
 * s_instance and do nothing, or report nothing, without one. Play queues a pattern's pulses, and
 * Update, called once a frame, starts those that have come due.
 */
#include "platform/desktop/Controllers.hpp"

#include <algorithm>

namespace Desktop {
namespace {

// Maps 0..1 to SDL's 16-bit range, so 0.35 becomes 22937. The clamp comes first, as a larger value
// would not fit.
Uint16 Strength(float value) {
    return static_cast<Uint16>(std::clamp(value, 0.0f, 1.0f) * 65535.0f);
}

}  // namespace

Controllers* Controllers::s_instance = nullptr;

void Rumble::Play(RumblePreset preset) {
    if (Controllers* controllers = Controllers::GetCurrent()) controllers->Play(preset);
}

bool Rumble::IsAvailable() {
    const Controllers* controllers = Controllers::GetCurrent();
    return controllers && controllers->CanRumble();
}

std::optional<RumblePreset> Rumble::GetLastPlayed() {
    const Controllers* controllers = Controllers::GetCurrent();
    return controllers ? controllers->GetLastPlayed() : std::nullopt;
}

Controllers::Controllers() {
    pending.reserve(4);
    // Controllers already plugged in announce themselves with added events as well; opening by event
    // only keeps one path.
    s_instance = this;
}

Controllers::~Controllers() {
    for (SDL_GameController* pad : pads) SDL_GameControllerClose(pad);
    if (s_instance == this) s_instance = nullptr;
}

void Controllers::Open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    // Opening a pad that is already open yields the same handle, so the search keeps it from being
    // listed twice.
    if (pad && std::find(pads.begin(), pads.end(), pad) == pads.end()) pads.push_back(pad);
}

void Controllers::OnEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        Open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
        // Here `which` is an instance id, while in an added event it is a device index; the two
        // can't be swapped.
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(event.cdevice.which);
        if (!pad) return;
        std::erase(pads, pad);
        SDL_GameControllerClose(pad);
    }
}

bool Controllers::CanRumble() const {
    return std::any_of(pads.begin(), pads.end(),
                       [](SDL_GameController* pad) { return SDL_GameControllerHasRumble(pad) == SDL_TRUE; });
}

// Replaces a pattern still waiting. Pulses must be queued in order of delay, because Update looks
// at the front one alone.
void Controllers::Play(RumblePreset preset) {
    lastPlayed = preset;
    pending.clear();
    elapsed = 0;
    switch (preset) {
        case RumblePreset::Rigid:
            pending.push_back({0, 0.35f, 1.0f, 45});
            break;
        case RumblePreset::Success:
            pending.push_back({0, 0.2f, 0.6f, 70});
            // The first pulse lasts 70 ms and this one starts at 140, which leaves a 70 ms gap.
            pending.push_back({0.14f, 0.25f, 0.75f, 90});
            break;
        case RumblePreset::Failure:
            pending.push_back({0, 0.9f, 0.25f, 320});
            break;
    }
    // Starts the pulse with delay 0 now instead of at the next frame.
    Update(0);
}

// A long frame can make several pulses due, hence the loop.
void Controllers::Update(float seconds) {
    elapsed += seconds;
    while (!pending.empty() && pending.front().delay <= elapsed) {
        Start(pending.front());
        pending.erase(pending.begin());
    }
}

void Controllers::Start(const Pulse& pulse) {
    for (SDL_GameController* pad : pads) {
        SDL_GameControllerRumble(pad, Strength(pulse.low), Strength(pulse.high),
                                 static_cast<Uint32>(pulse.milliseconds));
    }
}

}  // namespace Desktop
