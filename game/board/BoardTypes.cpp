/*
 * Ties the board components, and the fields the editor sets on them, to the names used in the
 * assets.
 */
#include "game/board/BoardTypes.hpp"

#include "game/board/Cell.hpp"
#include "game/board/DragAndDropManager.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/board/PlayerCellsSaveManager.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Vossary {

void RegisterBoardTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    // The strings are the names that assets refer to, so renaming a C++ member must leave them as
    // they are.
    registry.Component<Cell>("Cell").Field("selectFrame", &Cell::selectFrame);
    registry.Component<PlayerCellsManager>("PlayerCellsManager").Field("cells", &PlayerCellsManager::cells);
    registry.Component<PlayerCellsSaveManager>("PlayerCellsSaveManager");
    registry.Component<DragAndDropManager>("DragAndDropManager");
}

}  // namespace Vossary
