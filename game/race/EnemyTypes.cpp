/*
 * Registers the two enemy-side managers by name, once per process, guarded by a static flag.
 */
#include "game/race/EnemyTypes.hpp"

#include "game/race/EnemyCellsManager.hpp"
#include "game/race/EnemyCellsSaveManager.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Vossary {

void RegisterEnemyTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    registry.Component<EnemyCellsManager>("EnemyCellsManager")
        .Field("spawnPoints", &EnemyCellsManager::spawnPoints);
    // No fields here: its settings pointer is filled in OnCreate, not from an asset.
    registry.Component<EnemyCellsSaveManager>("EnemyCellsSaveManager");
}

}  // namespace Vossary
