// The shipped game, stood up once, reads a store filled from the fuzzer's bytes: a level reset (the
// level and its pending increase, the board, the enemy layout), the price, the balance, the
// switches, and a frame of the start screen showing them. Nothing may crash or abort.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "app/GameHost.hpp"
#include "app/GameView.hpp"
#include "framework/core/Events.hpp"
#include "framework/sound/ISoundManager.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/feedback/VibrationManager.hpp"
#include "game/state/LevelsManager.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "tests/fuzz/StoredInput.hpp"

namespace {

App::GameHost& Game() {
    static std::unique_ptr<App::GameHost> host = [] {
        App::HostOptions options;
        options.assets = std::filesystem::path(VOSSARY_SOURCE_DIR) / "assets";
        options.memoryStore = true;
        options.seed = 1;
        return std::make_unique<App::GameHost>(options);
    }();
    return *host;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    App::GameHost& game = Game();
    Engine::Preferences& store = game.GetStore();
    store.DeleteAll();
    Fuzz::StoreAll(store, data, size);
    Pellum::Events::RequestForceReset.Call();
    game.GetRuntime().Tick(1.0f / 60.0f);
    // Read every figure the screens show; summed wide, since each may sit at the end of its range.
    volatile long long seen = 0LL + Vossary::LevelsManager::GetLevel() +
                              Vossary::LevelsManager::GetLevelIndex() +
                              Vossary::CoinsManager::GetInstance()->GetCoinsCount() +
                              Vossary::PlayerCellsManager::GetInstance()->GetNextPriceForAnimalSpawn() +
                              (Vossary::VibrationManager::IsVibrationEnabled() ? 1 : 0) +
                              (Pellum::Sound::ISoundManager::GetInstance()->IsEnabled() ? 1 : 0) +
                              static_cast<long long>(App::GetBoardJson().size());
    (void)seen;
    Engine::ErrorLog::Clear();
    return 0;
}
