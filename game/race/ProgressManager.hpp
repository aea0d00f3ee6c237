#pragma once
// The player's share of the pieces eaten in the current race, for the progress displays.
#include "framework/utils/BaseSingleton.hpp"

namespace Vossary {

class ProgressManager : public Pellum::Utils::BaseSingleton<ProgressManager> {
public:
    // 0..1: the player's pieces over both sides' pieces; 0.5 while nobody has eaten anything.
    float GetPlayerProgress() const;
};

}  // namespace Vossary
