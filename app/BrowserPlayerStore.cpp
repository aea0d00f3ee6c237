#include "app/PlayerStore.hpp"
#include "platform/engine/SnapshotPreferences.hpp"
#include "platform/web/PageStoreSlot.hpp"

namespace App {

// The page's virtual file system; only the analytics log goes there, for the session.
std::filesystem::path GetDefaultDataFolder() {
    return "/data";
}

std::unique_ptr<Engine::Preferences> OpenPlayerStore(const std::filesystem::path&) {
    return std::make_unique<Engine::SnapshotPreferences>(std::make_unique<Web::PageStoreSlot>());
}

}  // namespace App
