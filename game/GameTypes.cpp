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

const std::vector<std::type_index>& GetPooledClasses() {
    static const std::vector<std::type_index> classes = {
        typeid(Animal1), typeid(Animal2), typeid(Animal3), typeid(Animal4),    typeid(Animal5),
        typeid(Animal6), typeid(Animal7), typeid(Animal8), typeid(RewardInfo), typeid(PoofParticle),
    };
    return classes;
}

void CheckContent() {
    const auto& registered = Pellum::Scriptable::ScriptableManager::GetAll();
    for (const std::type_index read :
         {std::type_index(typeid(GameSettings)), std::type_index(typeid(MainCameraSettings))}) {
        if (!registered.contains(read))
            throw Engine::AssetError("the assets hold no settings asset of type " + GetTypeName(read));
    }
    const GameSettings& settings = Pellum::Scriptable::ScriptableManager::GetScriptable<GameSettings>();
    if (settings.levelSettings.levels.empty())
        throw Engine::AssetError(settings.GetPath() + ": levelSettings.levels: expected at least one level");
    for (const std::type_index& pooled : GetPooledClasses()) {
        if (!Pellum::Pool::PoolsManager::HasPool(pooled)) {
            throw Engine::AssetError("the assets hold no pooled template of class " + GetTypeName(pooled));
        }
    }
}

std::string GetTypeName(std::type_index type) {
    const Engine::TypeInfo* info = Engine::TypeRegistry::Global().Find(type);
    return info ? info->name : type.name();
}

}  // namespace Vossary
