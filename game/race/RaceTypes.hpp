#pragma once

namespace Vossary {

// Registers the race types with the asset loader: the animals with their editor values, the food,
// the two sides, progress and the opponent's name. Runs once; later calls do nothing.
void RegisterRaceTypes();

}  // namespace Vossary
