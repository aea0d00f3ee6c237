#pragma once

namespace Vossary {

// Registers the race types with the asset loader: AnimalsTypeManager and Animal1 .. Animal8 with the
// animal's editor values. Runs once; later calls do nothing.
void RegisterRaceTypes();

}  // namespace Vossary
