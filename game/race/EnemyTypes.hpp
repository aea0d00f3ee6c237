#pragma once

namespace Vossary {

// Registers the enemy side's types with the asset loader: EnemyCellsManager (with its spawn points)
// and EnemyCellsSaveManager. Runs once; later calls do nothing.
void RegisterEnemyTypes();

}  // namespace Vossary
