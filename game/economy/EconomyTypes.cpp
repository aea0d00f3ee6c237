#include "game/economy/EconomyTypes.hpp"

#include "framework/FrameworkTypes.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/economy/RewardInfo.hpp"
#include "game/economy/RewardManager.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Vossary {

void RegisterEconomyTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // The reward text's holder is a plain component base; its rise reads an ease by name.
    Pellum::RegisterFrameworkTypes();

    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    registry.Component<CoinsManager>("CoinsManager");
    registry.Component<RewardManager>("RewardManager");
    registry.Component<RewardInfo>("RewardInfo")
        .Field("text", &RewardInfo::text)
        .Field("holder", &RewardInfo::holder)
        .Field("moveOffset", &RewardInfo::moveOffset)
        .Field("moveTime", &RewardInfo::moveTime)
        .Field("moveEase", &RewardInfo::moveEase);
}

}  // namespace Vossary
