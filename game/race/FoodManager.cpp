/*
 * Tracks which foods of the level can still be eaten and announces when none is left. Foods enter
 * the list through FoodSpawned and leave it through FoodEaten, while a generation reset empties it
 * without announcing anything. Nearest-food queries read the same list.
 */
#include "game/race/FoodManager.hpp"

#include <algorithm>
#include <limits>

#include "framework/core/Events.hpp"
#include "platform/engine/ErrorLog.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

void FoodManager::OnCreate() {
    BaseSingleton<FoodManager>::OnCreate();
    subscriptions.Add(Events::AfterGenerationReset, this, &FoodManager::OnAfterGenerationReset);
    subscriptions.Add(Events::FoodSpawned, this, &FoodManager::OnFoodSpawned);
    subscriptions.Add(Events::FoodEaten, this, &FoodManager::OnFoodEaten);
}

Food* FoodManager::GetNearestFood(Engine::Vec3 point) const {
    Food* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Engine::Ref<Food>& entry : foodList) {
        Food* food = entry.Get();
        if (!food) continue;
        const float distance = glm::distance(point, food->GetTransform().GetPosition());
        // The first live food is taken whatever its distance, so a result exists whenever one is
        // registered; the strict comparison then keeps the earlier food on a tie.
        if (!best || distance < bestDistance) {
            best = food;
            bestDistance = distance;
        }
    }
    return best;
}

void FoodManager::OnAfterGenerationReset() {
    // Has to happen before the new level's foods announce themselves, or they would be dropped as
    // well.
    foodList.clear();
}

void FoodManager::OnFoodSpawned(Food* food) {
    if (food->IsEaten()) {
        Engine::ErrorLog::Error(food->GetGameObject().GetName() + ": a food without pieces is not registered",
                                food);
        return;
    }
    foodList.emplace_back(food);
}

void FoodManager::OnFoodEaten(Food* food) {
    std::erase(foodList, Engine::Ref<Food>(food));
    // With two foods registered, the first one eaten leaves one entry and no event; the second
    // empties the list and raises it.
    if (foodList.empty()) Events::AllFoodEaten.Call();
}

}  // namespace Vossary
