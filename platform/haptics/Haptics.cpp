#include "platform/haptics/Haptics.hpp"

namespace Haptics {
namespace {
struct State {
    Player* player = nullptr;
    std::vector<Preset> played;
};
State& GetState() {
    static State state;
    return state;
}
}  // namespace

void Play(Preset preset) {
    State& state = GetState();
    // The record is for tests and tools; keep it from growing without end in a long session.
    if (state.played.size() >= 4096) state.played.erase(state.played.begin(), state.played.begin() + 2048);
    state.played.push_back(preset);
    if (state.player) state.player->Play(preset);
}

void SetPlayer(Player* player) {
    GetState().player = player;
}
const std::vector<Preset>& GetPlayed() {
    return GetState().played;
}
void ClearPlayed() {
    GetState().played.clear();
}

}  // namespace Haptics
