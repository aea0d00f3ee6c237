#pragma once
// Haptic presets. The platform plays them (the desktop front end as controller rumble); without a
// player they are only recorded, which is also what tests read.
#include <vector>

namespace Haptics {

enum class Preset { RigidImpact, Success, Failure };

class Player {
public:
    virtual ~Player() = default;
    virtual void Play(Preset preset) = 0;
};

// Plays `preset` on the installed player, if any, and records it.
void Play(Preset preset);
// Installs the platform's player (not owned); null removes it.
void SetPlayer(Player* player);
// Every preset played since the last ClearPlayed, oldest first.
const std::vector<Preset>& GetPlayed();
void ClearPlayed();

}  // namespace Haptics
