#pragma once
// The current level's food that registered and still has pieces, in order of registration. It ends
// the race: when the last of it is eaten, AllFoodEaten. It does not own the food; the level does.
#include <vector>

#include "framework/utils/BaseSingleton.hpp"
#include "game/race/Food.hpp"

namespace Vossary {

class FoodManager : public Pellum::Utils::BaseSingleton<FoodManager> {
public:
    // The registered food nearest to `point` (straight-line distance), the one registered first on a
    // tie; none when no food is registered, so that a caller can keep the target it has.
    Food* GetNearestFood(Engine::Vec3 point) const;
    const std::vector<Engine::Ref<Food>>& GetFoodList() const { return foodList; }

    void OnAfterGenerationReset();
    // A food without pieces is refused: it could never be eaten, and the race would never end.
    void OnFoodSpawned(Food* food);
    void OnFoodEaten(Food* food);

protected:
    void OnCreate() override;

private:
    std::vector<Engine::Ref<Food>> foodList;
};

}  // namespace Vossary
