#pragma once
// What the race tells the game state: the pieces of food each side ate and how many animals race.
// The race's sides raise RaceScoreChanged whenever it changes (an animal joins, a bite is counted,
// a reset empties the sides); the game state keeps the last one and decides the race from it, so
// nothing below the race ever reads the race.
#include <string>

#include "framework/core/Event.hpp"
#include "platform/engine/Portability.hpp"

namespace Vossary {

struct RaceScore {
    int playerEatenCount = 0;
    int enemyEatenCount = 0;
    int racersCount = 0;  // animals of both sides in the race
};

// "9 : 10 of 4 racers", as the event log shows it.
inline std::string ToEventText(const RaceScore& score) {
    return std::to_string(score.playerEatenCount) + " : " + std::to_string(score.enemyEatenCount) + " of " +
           std::to_string(score.racersCount) + " racers";
}

inline VOSSARY_CONSTINIT Pellum::Event<const RaceScore&> RaceScoreChanged{"RaceScoreChanged"};

}  // namespace Vossary
