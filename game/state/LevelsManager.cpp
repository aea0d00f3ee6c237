/*
 * Maps the stored count of completed levels to a level number and a template index. OnCreate
 * caches the level settings and the repeating tail in class-wide state, which GetLevelsCount and
 * GetLevelIndex read, so those two need a live manager; GetLevel needs just the preferences.
 * OnRequestLevelIncrease moves the stored count on by one.
 */
#include "game/state/LevelsManager.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/core/Events.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "framework/utils/Extensions.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Preferences.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

void LevelsManager::OnCreate() {
    BaseSingleton<LevelsManager>::OnCreate();
    settings = &Pellum::Scriptable::ScriptableManager::GetScriptable<GameSettings>().levelSettings;
    // Needs settings assigned first, as GetLevelsCount throws without them.
    loopedLevelIndexes =
        Extensions::CreateFillFromToArray(settings->loopLevelsFromLevel - 1, GetLevelsCount());
    subscriptions.Add(Events::RequestLevelIncrease, this, &LevelsManager::OnRequestLevelIncrease);
}

void LevelsManager::OnDestroy() {
    // A manager that is not the current instance must leave the shared state alone.
    if (GetInstance() == this) {
        settings = nullptr;
        loopedLevelIndexes.clear();
    }
    BaseSingleton<LevelsManager>::OnDestroy();
}

int LevelsManager::GetStoredLevel() {
    const int stored = Engine::Preferences::Current().GetInt(PrefsKeys::Level, 0);
    if (stored >= 0) return std::min(stored, HighestStoredLevel);
    Engine::ErrorLog::ErrorOnce("stored \"level\" is " + std::to_string(stored) + ", below 0; it reads as 0");
    return 0;
}

int LevelsManager::GetLevel() {
    return GetStoredLevel() + 1;
}

int LevelsManager::GetLevelsCount() {
    if (!settings) throw std::logic_error("LevelsManager: no levels manager in the scene");
    return static_cast<int>(settings->levels.size());
}

int LevelsManager::GetLevelIndex() {
    const int level = GetLevel();
    if (level <= GetLevelsCount()) return level - 1;
    // With 5 levels looping from level 3 the tail is 2, 3, 4: level 6 gives position 3, which
    // wraps round to index 2, and level 7 gives index 3.
    return Extensions::CircleIndexElement(loopedLevelIndexes, level - settings->loopLevelsFromLevel);
}

void LevelsManager::OnRequestLevelIncrease() {
    // Starts from the cleaned count, so a stored -4 becomes 1.
    Engine::Preferences::Current().SetInt(PrefsKeys::Level,
                                          std::min(GetStoredLevel() + 1, HighestStoredLevel));
}

}  // namespace Vossary
