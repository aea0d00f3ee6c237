/*
 * Refuses a level template when no Food component is found below its root.
 */
#include "game/race/Level.hpp"

#include "game/race/Food.hpp"

namespace Vossary {

void Level::CheckAuthoredValues() {
    if (!GetGameObject().GetComponentInChildren<Food>(true))
        throw Engine::AssetError("a level needs at least one food below it");
}

}  // namespace Vossary
