/*
 * Builds a playable game in the constructor and takes it down in the destructor. The start order
 * is fixed: the store, the random seed, game types and sprites, the assets and their checks, the
 * auto-loaded objects, and the main scene last. A step that throws ends the constructor, so the
 * destructor body does not run and only the members built so far are destroyed. RunHeadless then
 * drives the runtime with fixed steps.
 */
#include "app/GameHost.hpp"

#include <string>

#include "app/PlayerStore.hpp"
#include "framework/AutoLoader.hpp"
#include "framework/devpanel/BuildNumber.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "game/GameTypes.hpp"
#include "game/ui/StoreNotice.hpp"
#include "platform/analytics/Analytics.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/MemoryPreferences.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/SqlitePreferences.hpp"
#include "platform/ui/StandardSprites.hpp"

namespace App {
namespace {

constexpr const char* GameSettingsPath = "settings/GameSettings";

std::filesystem::path AssetsFolder(const HostOptions& options) {
    if (!options.assets.empty()) return options.assets;
    std::filesystem::path found = Engine::AssetDatabase::FindFolder(options.executable);
    if (found.empty()) {
        throw Engine::AssetError("no assets folder found next to " + options.executable.string() +
                                 " (set VOSSARY_ASSETS to the assets folder)");
    }
    return found;
}

}  // namespace

GameHost::GameHost(const HostOptions& options)
    : dataDir(options.dataDir.empty() ? GetDefaultDataFolder() : options.dataDir) {
    Analytics::Sdk::Reset();
    if (options.memoryStore) {
        store = std::make_unique<Engine::MemoryPreferences>();
    } else {
        Analytics::Sdk::SetLogFolder(dataDir);
        if (!dataDir.empty()) {
            // The folder is locked before the store is opened. As `folderLock` is declared before
            // `store`, it is destroyed after it, so the lock outlasts the open database.
            folderLock.emplace(dataDir);
            const std::filesystem::path storeFile = dataDir / Engine::SqlitePreferences::FileName;
            DataFolderLock::RequireRegularFiles({storeFile, storeFile.string() + "-wal",
                                                 storeFile.string() + "-shm", Analytics::Sdk::GetLogFile(),
                                                 Analytics::Sdk::GetOlderLogFile()});
        }
        store = OpenPlayerStore(dataDir);
    }
    // Only a raw pointer is handed over; the host keeps ownership and clears it again in the
    // destructor.
    Engine::Preferences::SetCurrent(store.get());
    // The runtime dies with the host, so its hook needs no subscription of its own.
    runtime->GetHooks(Engine::Phase::EndOfFrame).Add({store.get(), [](Engine::Preferences& idle) {
                                                          idle.Idle();
                                                      }});
    // This tests whether a seed was given, not its value, so seed 0 counts as a seed.
    if (options.seed) {
        Engine::Random::Seed(*options.seed);
    } else {
        Engine::Random::SeedFromSystem();
    }

    Vossary::RegisterGameTypes();
    // Images size themselves from their sprites in the window and headless alike.
    UI::RegisterStandardSprites();
    Pellum::DebugPanel::UI::BuildNumber::SetApplicationVersion(VOSSARY_VERSION);
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
    const std::filesystem::path assetsFolder = AssetsFolder(options);
    assets.Open(assetsFolder);
    // The replacement goes in after Open and before Validate, so the checks that follow run with
    // it in place.
    if (!options.settings.empty()) assets.ReplaceSettings(GameSettingsPath, options.settings);
    assets.Validate();
    Vossary::CheckSettingsAssets(assetsFolder);
    Pellum::Core::AutoLoader::LoadAutoLoadableObjects();
    Vossary::CheckContent();
    Vossary::UI::StoreNotice::Create();
    assets.LoadScene(MainScene);
}

void GameHost::RunHeadless(double quitAfter) {
    constexpr float FrameTime = 1.0f / 60.0f;
    while (!runtime->IsQuitRequested()) {
        // The limit is compared with the runtime's own clock, not with the time since this call.
        // From time zero, 0.5 gives about 30 frames; a second call with the same limit plays none.
        if (quitAfter >= 0 && runtime->GetTime().unscaledTime >= quitAfter) break;
        runtime->Tick(FrameTime);
    }
}

GameHost::~GameHost() {
    // The scene goes first, while the store it may still write to is in force.
    runtime.reset();
    Pellum::Pool::PoolsManager::Shutdown();
    // The store is freed only after this body, with the other members, so the global pointer is
    // cleared before it could dangle.
    Engine::Preferences::SetCurrent(nullptr);
}

}  // namespace App
