/*
 * Swaps the level object whenever the Generation event is raised. The old level is destroyed, the
 * current level index selects a template from the settings, and the new copy is placed at the
 * origin and remembered by its Level component.
 */
#include "game/race/GenerationManager.hpp"

#include <string>

#include "framework/core/Events.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "game/state/LevelsManager.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Runtime.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

void GenerationManager::OnCreate() {
    BaseSingleton<GenerationManager>::OnCreate();
    settings = &Pellum::Scriptable::ScriptableManager::GetScriptable<GameSettings>().levelSettings;
    subscriptions.Add(Events::Generation, this, &GenerationManager::OnGeneration);
}

void GenerationManager::OnGeneration() {
    if (Level* previous = spawnedLevel.Get()) Engine::Destroy(previous->GetGameObject());
    // Cleared at once, so the destroyed level is not handed out if a later step throws.
    spawnedLevel.Reset();

    const int index = LevelsManager::GetLevelIndex();
    // An index beyond the configured levels throws std::out_of_range.
    const Engine::Template* source = settings->levels.at(static_cast<std::size_t>(index));
    Engine::GameObject& level = Engine::AssetDatabase::Global().Instantiate(*source);
    level.GetTransform().SetPosition(Engine::Vec3(0));
    // The quaternion takes w first, so this is no rotation; the template's own root placement is
    // overridden.
    level.GetTransform().SetRotation(Engine::Quat(1, 0, 0, 0));
    spawnedLevel = level.GetComponent<Level>();
    if (!spawnedLevel)
        Engine::ErrorLog::Error("level template '" + source->GetPath() + "' has no Level on its root", this);
}

}  // namespace Vossary
