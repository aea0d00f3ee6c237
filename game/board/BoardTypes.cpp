#include "game/board/BoardTypes.hpp"

#include "game/board/Cell.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Vossary {

void RegisterBoardTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;

    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    registry.Component<Cell>("Cell").Field("selectFrame", &Cell::selectFrame);
}

}  // namespace Vossary
