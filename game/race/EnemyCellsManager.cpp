/*
 * Puts enemy animals on the scene's spawn points and draws those points as gizmos. For each record
 * the power selects a class, the class selects the pool to take an animal from, and the animal is
 * placed and turned before it enters its waiting state.
 */
#include "game/race/EnemyCellsManager.hpp"

#include "framework/pool/PoolsManager.hpp"
#include "framework/utils/GizmosDrawer.hpp"
#include "game/race/Animal.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "platform/render/DebugLines.hpp"

namespace Vossary {

void EnemyCellsManager::SpawnAnimals(const std::vector<CellData>& infos) {
    for (const CellData& info : infos) SpawnAnimal(info);
}

// The enemy side lies at positive z: its animals look along -z, toward the player's side.
void EnemyCellsManager::SpawnAnimal(const CellData& info) {
    // Throws for a power outside the list, before any animal leaves its pool.
    const std::type_index type = AnimalsTypeManager::GetAnimalTypeByPowerIndex(info.p);
    // The cast relies on every class in the power list deriving from Animal.
    auto& animal = static_cast<Animal&>(Pellum::Pool::PoolsManager::RetrieveElement(type));
    animal.SetPosition(spawnPoints.at(info.i)->GetTransform().GetPosition());
    animal.SetRotation(Engine::Math::LookRotation(Vec3(0, 0, -1)));
    animal.EnterWaitForGameState();
}

void EnemyCellsManager::OnDrawGizmos() const {
    std::vector<Vec3> points;
    for (const Engine::Ref<Engine::GameObject>& point : spawnPoints) {
        if (point) points.push_back(point->GetTransform().GetPosition());
    }
    Render::DebugLines::Current().SetGizmoColor({1, 0, 0, 1});
    Pellum::Utils::GizmosDrawer::DrawPoints(points, GizmoRadius);
}

}  // namespace Vossary
