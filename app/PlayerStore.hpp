#pragma once
// Where the player's data lives on this platform: an SQLite file on the desktop, the browser's local
// storage on the web. One implementation of these is linked into each build.
#include <filesystem>
#include <memory>

#include "platform/engine/Preferences.hpp"

namespace App {

// The folder for the player's data when none is given (unused by stores outside the file system).
std::filesystem::path GetDefaultDataFolder();
// The store of the player's data in `folder`.
std::unique_ptr<Engine::Preferences> OpenPlayerStore(const std::filesystem::path& folder);

}  // namespace App
