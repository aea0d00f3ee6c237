/*
 * Spawns one randomly picked template under the component's own object; an empty list or an empty
 * slot spawns nothing.
 */
#include "framework/utils/RandomPointSpawner.hpp"

#include "framework/utils/Extensions.hpp"
#include "framework/utils/TemplatesGenerator.hpp"

namespace Pellum::Editor {

void RandomPointSpawner::Spawn() {
    if (randomObjects.empty()) return;
    const Engine::Template* chosen = Extensions::GetRandomElement(randomObjects);
    if (chosen) Utils::InstantiateAt(*chosen, GetGameObject());
}

}  // namespace Pellum::Editor
