// The shipped game, stood up once, reads a store filled from the fuzzer's bytes: a level reset (the
// level and its pending increase, the board, the enemy layout), the price, the balance, the
// switches, and the screens that show them. Nothing may crash or abort.
//
// What an input costs is the game's reading, not the rebuilding around it. The level the first
// reset builds stays on the field: the generation manager leaves after it, so every later reset runs
// the game's own sequence without instantiating a level whose content no stored value changes (the
// index a level number plays is still read and checked). The screens take their figures when the
// reset shows them, so no frame is played for them; the one frame of an input, of no time (no
// physics step, no timer runs), comes after the field is cleared, to settle what clearing stopped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameHost.hpp"
#include "framework/core/Events.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/sound/ISoundManager.hpp"
#include "framework/ui/CanvasElement.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/feedback/VibrationManager.hpp"
#include "game/race/GenerationManager.hpp"
#include "game/state/LevelsManager.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "tests/fuzz/StoredInput.hpp"

namespace {

class Field {
public:
    Field() : host(MakeOptions()) {
        Engine::Runtime& runtime = host.GetRuntime();
        Pellum::Events::RequestForceReset.Call();
        runtime.Tick(1.0f / 60.0f);
        runtime.DestroyImmediate(*runtime.FindObjectOfType<Vossary::GenerationManager>());
        runtime.FindObjectsOfType(screens, true);
        Clear();
    }

    Engine::Preferences& GetStore() { return host.GetStore(); }

    // Takes the board, the enemies and the screens off the field, as a race does before the next
    // reset, so that the reset shows every screen afresh; then a frame of no time settles what that
    // stopped, and an input leaves nothing behind it for the next one to free.
    void Clear() {
        Pellum::Pool::PoolsManager::ReturnAllElements();
        for (Pellum::UI::CanvasElement* screen : screens) screen->InstantHide();
        host.GetStore().DeleteAll();
        Engine::ErrorLog::Clear();
        host.GetRuntime().Tick(0);
    }

private:
    static App::HostOptions MakeOptions() {
        App::HostOptions options;
        options.assets = std::filesystem::path(VOSSARY_SOURCE_DIR) / "assets";
        options.memoryStore = true;
        options.seed = 1;
        return options;
    }

    App::GameHost host;
    std::vector<Pellum::UI::CanvasElement*> screens;
};

Field& GetField() {
    static Field field;
    return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Field& field = GetField();
    Fuzz::StoreAll(field.GetStore(), data, size);
    Pellum::Events::RequestForceReset.Call();
    const int levelIndex = Vossary::LevelsManager::GetLevelIndex();
    if (levelIndex < 0 || levelIndex >= Vossary::LevelsManager::GetLevelsCount()) std::abort();
    // Read every figure the screens show; summed wide, since each may sit at the end of its range.
    volatile long long seen = 0LL + Vossary::LevelsManager::GetLevel() +
                              Vossary::CoinsManager::GetInstance()->GetCoinsCount() +
                              Vossary::PlayerCellsManager::GetInstance()->GetNextPriceForAnimalSpawn() +
                              (Vossary::VibrationManager::IsVibrationEnabled() ? 1 : 0) +
                              (Pellum::Sound::ISoundManager::GetInstance()->IsEnabled() ? 1 : 0);
    (void)seen;
    field.Clear();
    return 0;
}
