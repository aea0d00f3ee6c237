/*
 * Answers both player store functions with Engine::SqlitePreferences, so callers deal only with
 * the Engine::Preferences interface.
 */
#include "app/PlayerStore.hpp"
#include "platform/engine/SqlitePreferences.hpp"

namespace App {

std::filesystem::path GetDefaultDataFolder() {
    return Engine::SqlitePreferences::GetDefaultFolder();
}

std::unique_ptr<Engine::Preferences> OpenPlayerStore(const std::filesystem::path& folder) {
    return std::make_unique<Engine::SqlitePreferences>(folder);
}

}  // namespace App
