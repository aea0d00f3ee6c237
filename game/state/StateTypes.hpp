#pragma once

namespace Vossary {

// Registers the game-state types with the asset loader: GameSettings and its sections, GameManager,
// LevelsManager, GenerationManager and Level. Runs once; later calls do nothing.
void RegisterStateTypes();

}  // namespace Vossary
