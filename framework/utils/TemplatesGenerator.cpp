/*
 * Steps an index through the templates and replaces the spawned child at each step. Both step
 * methods stop the index at the end they move toward instead of wrapping, then leave the replacing
 * to Spawn.
 */
#include "framework/utils/TemplatesGenerator.hpp"

#include <algorithm>

#include "framework/utils/Extensions.hpp"
#include "platform/engine/Transform.hpp"

namespace Pellum::Utils {

Engine::GameObject& InstantiateAt(const Engine::Template& source, Engine::GameObject& parent) {
    Engine::GameObject& instance = Engine::AssetDatabase::Global().Instantiate(source, &parent);
    instance.GetTransform().SetPosition(parent.GetTransform().GetPosition());
    instance.GetTransform().SetRotation(parent.GetTransform().GetRotation());
    return instance;
}

void TemplatesGenerator::SpawnNext() {
    // From the starting -1 the first step selects 0; with an empty list the upper bound is -1,
    // which Spawn rejects.
    selectionIndex = std::min(selectionIndex + 1, static_cast<int>(templates.size()) - 1);
    Spawn();
}

void TemplatesGenerator::SpawnPrevious() {
    selectionIndex = std::max(selectionIndex - 1, 0);
    Spawn();
}

void TemplatesGenerator::Spawn() {
    Extensions::DestroyChildrenImmediate(GetGameObject());
    // An empty list (or an empty slot) leaves nothing spawned instead of reading past the list.
    if (selectionIndex < 0 || selectionIndex >= static_cast<int>(templates.size())) return;
    const Engine::Template* chosen = templates[static_cast<std::size_t>(selectionIndex)];
    if (chosen) InstantiateAt(*chosen, GetGameObject());
}

}  // namespace Pellum::Utils
