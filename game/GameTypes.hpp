#pragma once
// Everything the game's assets may name, registered in one place.
#include <filesystem>
#include <typeindex>
#include <vector>

namespace Vossary {

// Registers the platform, framework and game types with the asset registry; later calls do nothing.
void RegisterGameTypes();
// The pooled classes the game's code asks the pools for; the assets must hold a template of each.
const std::vector<std::type_index>& GetPooledClasses();
// Refuses assets without a settings asset the game reads, with one Engine::AssetError naming the
// file the shipped assets keep it in. Runs before the start-up objects are built, since they read
// the settings as they are made.
void CheckSettingsAssets(const std::filesystem::path& assetsFolder);
// Refuses assets the game cannot start on, with an Engine::AssetError naming what is missing: a
// section of GameSettings, the levels, a pooled template of each pooled class. Runs once the settings
// are registered and the pools built.
void CheckContent();

}  // namespace Vossary
