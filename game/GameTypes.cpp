/*
 * Registers what the assets may name, then checks in two passes that the loaded assets are enough
 * to start the game. The first pass looks only for the settings assets. The second reads their
 * content through ScriptableManager and asks PoolsManager for each class in the pooled list.
 * Registration has to come first, because the error messages take their type names from the
 * registry. Either check stops at the first thing missing by throwing Engine::AssetError.
 */
#include "game/GameTypes.hpp"

#include "framework/FrameworkTypes.hpp"
#include "framework/pool/PoolsManager.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "game/board/BoardTypes.hpp"
#include "game/economy/EconomyTypes.hpp"
#include "game/economy/RewardInfo.hpp"
#include "game/feedback/FeedbackTypes.hpp"
#include "game/feedback/MainCamera.hpp"
#include "game/feedback/PoofParticleManager.hpp"
#include "game/race/Animals.hpp"
#include "game/race/EnemyTypes.hpp"
#include "game/race/RaceTypes.hpp"
#include "game/state/GameSettings.hpp"
#include "game/state/StateTypes.hpp"
#include "game/ui/GameScreenTypes.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Vossary {

void RegisterGameTypes() {
    Pellum::RegisterFrameworkTypes();
    RegisterStateTypes();
    RegisterRaceTypes();
    RegisterEnemyTypes();
    RegisterBoardTypes();
    RegisterEconomyTypes();
    UI::RegisterGameScreenTypes();
    RegisterFeedbackTypes();
}

// The macro turns each entry of VOSSARY_ANIMALS into a typeid followed by its own comma, so
// typeid(RewardInfo) follows the list without another one. The vector is built on the first call
// and lives until the program ends, so callers may keep the reference.
const std::vector<std::type_index>& GetPooledClasses() {
#define VOSSARY_ANIMAL_TYPE(name) typeid(name),
    static const std::vector<std::type_index> classes = {
        VOSSARY_ANIMALS(VOSSARY_ANIMAL_TYPE) typeid(RewardInfo),
        typeid(PoofParticle),
    };
#undef VOSSARY_ANIMAL_TYPE
    return classes;
}

namespace {

template <class T>
void RequireSettingsAsset(const std::filesystem::path& assetsFolder, const char* shippedPath) {
    // One asset of the type is enough, wherever it is kept; shippedPath only serves the message.
    std::vector<T*> found;
    Engine::AssetDatabase::Global().LoadAll(found);
    if (found.empty()) {
        throw Engine::AssetError((assetsFolder / shippedPath).string() +
                                 ": missing; the game reads its settings of type " +
                                 Engine::TypeRegistry::Global().GetName(typeid(T)) + " from it");
    }
}

}  // namespace

void CheckSettingsAssets(const std::filesystem::path& assetsFolder) {
    RequireSettingsAsset<GameSettings>(assetsFolder, "settings/GameSettings.json");
    RequireSettingsAsset<MainCameraSettings>(assetsFolder, "settings/MainCameraSettings.json");
}

void CheckContent() {
    const GameSettings& settings = Pellum::Scriptable::ScriptableManager::GetScriptable<GameSettings>();
    // A section left out plays on zeros: free animals, no reward, animals that never walk.
    for (const char* section : {"characterSettings", "gameBalanceSettings", "levelSettings"}) {
        // Asks the stored asset, since in the loaded struct a section left out looks the same as
        // one full of zeros.
        if (!Engine::AssetDatabase::Global().HasSettingsValue(settings.GetPath(), section))
            throw Engine::AssetError(settings.GetPath() + ": " + section + ": missing");
    }
    if (settings.levelSettings.levels.empty())
        throw Engine::AssetError(settings.GetPath() + ": levelSettings.levels: expected at least one level");
    for (const std::type_index& pooled : GetPooledClasses()) {
        if (!Pellum::Pool::PoolsManager::HasPool(pooled)) {
            throw Engine::AssetError("the assets hold no pooled template of class " +
                                     Engine::TypeRegistry::Global().GetName(pooled));
        }
    }
}

}  // namespace Vossary
