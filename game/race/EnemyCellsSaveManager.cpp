#include "game/race/EnemyCellsSaveManager.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "framework/core/Events.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "game/race/EnemyCellsManager.hpp"
#include "game/state/LevelsManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/engine/Random.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

namespace {

constexpr float PowerBranchShare = 50;

int GetSpawnPointsCount() {
    const EnemyCellsManager* enemies = EnemyCellsManager::GetInstance();
    return enemies ? enemies->GetCellsCount() : 0;
}

// Half the power, halves to the even neighbour: 0 0 1 2 2 2 for the powers 0 .. 5.
int GetExtraEnemyPower(int power) {
    return static_cast<int>(std::nearbyint(static_cast<float>(power) * 0.5f));
}

}  // namespace

void EnemyCellsSaveManager::OnCreate() {
    BaseSingleton<EnemyCellsSaveManager>::OnCreate();
    settings = &Pellum::Scriptable::ScriptableManager::GetScriptable<GameSettings>().gameBalanceSettings;
    subscriptions.Add(Events::AfterGenerationPostReset, this,
                      &EnemyCellsSaveManager::OnAfterGenerationPostReset);
}

EnemyCellsSaveManager::SavedData EnemyCellsSaveManager::GetSavedData() const {
    const SavedData defaults;
    const std::string text =
        Engine::Preferences::Current().GetString(PrefsKeys::EnemyAnimals, Engine::Json::ToCompact(defaults));
    SavedData stored;
    if (Engine::Json::TryParse(text, stored)) return stored;
    Engine::ErrorLog::ErrorOnce("stored \"enem.anim\" is not an enemy layout; a new one is made", this);
    return defaults;
}

void EnemyCellsSaveManager::SetSavedData(const SavedData& data) {
    Engine::Preferences::Current().SetString(PrefsKeys::EnemyAnimals, Engine::Json::ToCompact(data));
}

bool EnemyCellsSaveManager::IsProbabilityHappens(float probability) const {
    return Engine::Random::Range(0.0f, 100.0f) <= probability * 100;
}

Pellum::Utils::ExclusiveRandom<int> EnemyCellsSaveManager::GetExclusiveRandomCellsIndexes() const {
    Pellum::Utils::ExclusiveRandom<int> indexes;
    for (int index = 0; index < GetSpawnPointsCount(); ++index) indexes.AddElement(index);
    return indexes;
}

// A retry of the same level, also after a restart, meets the stored enemies whatever the player's board
// looks like by then.
void EnemyCellsSaveManager::OnAfterGenerationPostReset() {
    SavedData saved = GetSavedData();
    if (saved.level != LevelsManager::GetLevel() || !IsLayoutPlaceable(saved)) {
        saved = RecalculateData();
        SetSavedData(saved);
    }
    if (EnemyCellsManager* enemies = EnemyCellsManager::GetInstance()) enemies->SpawnAnimals(saved.cellsData);
}

EnemyCellsSaveManager::SavedData EnemyCellsSaveManager::RecalculateData() const {
    // The enemy takes only the powers of the player's board, so any slot counts.
    const std::vector<CellData> source = LoadPlayerBoard(INT_MAX, AnimalsTypeManager::GetAnimalTypesCount());
    Pellum::Utils::ExclusiveRandom<CellData> picker(source);
    std::vector<CellData> data;
    // With more copies than spawn points the position picker starts a new pass: later enemies share
    // points with earlier ones.
    for (int k = 0; k < static_cast<int>(source.size()) && k < settings->maxEnemiesCount; ++k) {
        data.push_back(picker.GetNext());
    }
    UpgradeEnemies(data);

    Pellum::Utils::ExclusiveRandom<int> positions = GetExclusiveRandomCellsIndexes();
    for (CellData& enemy : data) enemy.i = positions.GetNext();
    return SavedData{LevelsManager::GetLevel(), std::move(data)};
}

// Each copy takes one branch; every draw is made even when a cap or the last power then forbids the
// change, so the random sequence does not depend on the caps. Extras are not visited.
void EnemyCellsSaveManager::UpgradeEnemies(std::vector<CellData>& data) const {
    if (data.empty()) return;
    const std::size_t copies = data.size();
    const std::size_t spawnCount = static_cast<std::size_t>(GetSpawnPointsCount());
    const int powersCount = AnimalsTypeManager::GetAnimalTypesCount();
    int raised = 0;
    int added = 0;
    for (std::size_t k = 0; k < copies; ++k) {
        if (Engine::Random::Range(0.0f, 100.0f) <= PowerBranchShare) {
            const bool happens = IsProbabilityHappens(settings->enemyPowerProbability);
            if (happens && data[k].p + 1 < powersCount && raised < settings->maxPowerIncreaseEnemiesCount) {
                data[k].p += 1;
                ++raised;
            }
        } else {
            const bool happens = IsProbabilityHappens(settings->enemyIncreaseProbability);
            if (happens && data.size() < spawnCount && added < settings->maxEnemiesIncreaseCount) {
                data.emplace_back(0, GetExtraEnemyPower(data[k].p));
                ++added;
            }
        }
    }
}

// A stored layout is spawned as it is, shared spawn points included. Refused: records outside the
// spawn points or the powers, and more records than a generation makes, which would flood the field.
bool EnemyCellsSaveManager::IsLayoutPlaceable(const SavedData& data) const {
    const std::size_t mostMade = static_cast<std::size_t>(std::max(settings->maxEnemiesCount, 0)) +
                                 static_cast<std::size_t>(std::max(settings->maxEnemiesIncreaseCount, 0));
    const std::size_t records = data.cellsData.size();
    const int rejected =
        records > mostMade
            ? static_cast<int>(std::min<std::size_t>(records - mostMade, INT_MAX))
            : FilterStoredRecords(data.cellsData, GetSpawnPointsCount(),
                                  AnimalsTypeManager::GetAnimalTypesCount(), SharedSlots::Allowed)
                  .rejected;
    ReportRejectedRecords(PrefsKeys::EnemyAnimals, rejected, "a new layout is made");
    return rejected == 0;
}

}  // namespace Vossary
