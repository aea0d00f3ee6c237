#pragma once
// The enemy side's spawn points, set in the scene, and the placing of the enemy animals on them. The
// enemies wait for the race like the player's animals; nothing on the enemy side is dragged or merged.
#include <vector>

#include "framework/utils/BaseSingleton.hpp"
#include "game/state/CellData.hpp"
#include "platform/engine/Object.hpp"

namespace Vossary {

class EnemyCellsManager : public Pellum::Utils::BaseSingleton<EnemyCellsManager> {
public:
    static constexpr float GizmoRadius = 0.2f;

    // Entry k is where the enemy with spawn index k stands.
    std::vector<Engine::Ref<Engine::GameObject>> spawnPoints;

    int GetCellsCount() const { return static_cast<int>(spawnPoints.size()); }
    // One animal per record, in order: the pool of its power, on spawn point `i`, facing the player.
    void SpawnAnimals(const std::vector<CellData>& infos);

    // A red sphere on every spawn point.
    void OnDrawGizmos() const;

private:
    void SpawnAnimal(const CellData& info);
};

}  // namespace Vossary
