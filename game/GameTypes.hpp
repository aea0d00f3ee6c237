#pragma once
// Everything the game's assets may name, registered in one place.
#include <typeindex>
#include <vector>

namespace Vossary {

// Registers the platform, framework and game types with the asset registry; later calls do nothing.
void RegisterGameTypes();
// The pooled classes the game's code asks the pools for; the assets must hold a template of each.
const std::vector<std::type_index>& GetPooledClasses();
// Refuses assets the game cannot start on, with an Engine::AssetError naming what is missing: a
// settings asset the game reads or a section of GameSettings, the levels, a pooled template of each
// pooled class. Runs once the settings are registered and the pools built.
void CheckContent();

}  // namespace Vossary
