#include "game/economy/EconomyTypes.hpp"

#include "game/economy/CoinsManager.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Vossary {

void RegisterEconomyTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    Engine::TypeRegistry::Global().Component<CoinsManager>("CoinsManager");
}

}  // namespace Vossary
