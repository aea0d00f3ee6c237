#pragma once

namespace Vossary {

// Registers the board types with the asset loader: Cell, PlayerCellsManager (with its cells),
// PlayerCellsSaveManager and DragAndDropManager. Runs once; later calls do nothing.
void RegisterBoardTypes();

}  // namespace Vossary
