/*
 * Fills and serves a map from concrete type to settings asset. Initialize empties the map and
 * loads it again from the asset database, and typed lookups then read that same map, so a lookup
 * made before Initialize finds no entry and throws.
 */
#include "framework/scriptable/ScriptableManager.hpp"

#include <vector>

#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Pellum::Scriptable {

std::unordered_map<std::type_index, IAutoLoadableScriptable*>& ScriptableManager::Scriptables() {
    static std::unordered_map<std::type_index, IAutoLoadableScriptable*> scriptables;
    return scriptables;
}

void ScriptableManager::ThrowMissing(std::type_index type) {
    throw std::out_of_range("no settings asset of type " + Engine::TypeRegistry::Global().GetName(type));
}

void ScriptableManager::Initialize() {
    auto& scriptables = Scriptables();
    scriptables.clear();
    std::vector<IAutoLoadableScriptable*> assets;
    Engine::AssetDatabase::Global().LoadAll(assets);
    for (IAutoLoadableScriptable* asset : assets) {
        // The key is the asset's most derived type, not the base in the pointer. emplace keeps the
        // first asset and reports the clash.
        if (!scriptables.emplace(typeid(*asset), asset).second) {
            throw Engine::AssetError(asset->GetPath() + ": a second settings asset of the same type");
        }
    }
}

}  // namespace Pellum::Scriptable
