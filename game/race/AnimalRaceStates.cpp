#include "game/race/AnimalRaceStates.hpp"

// The race states' behaviour lives here once the feeding race fills them in.
