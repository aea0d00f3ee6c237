/*
 * Translates between animal classes and power numbers through one static list, expanded by macro
 * from the powered-animal catalogue. The class lookup scans the list and the power lookup indexes
 * it after a range check. Both use the same list as the count, so they stay in step when the
 * catalogue changes.
 */
#include "game/race/AnimalsTypeManager.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include "game/race/Animals.hpp"

namespace Vossary {
namespace {

// The powers follow the animal catalogue; everything else asks GetAnimalTypesCount.
const std::vector<std::type_index>& AnimalsByPowerList() {
// Each expansion ends in a comma; the last one is legal in a braced initializer.
#define VOSSARY_ANIMAL_TYPE(name) typeid(name),
    static const std::vector<std::type_index> list{VOSSARY_POWERED_ANIMALS(VOSSARY_ANIMAL_TYPE)};
#undef VOSSARY_ANIMAL_TYPE
    return list;
}

}  // namespace

int AnimalsTypeManager::GetAnimalTypesCount() {
    return static_cast<int>(AnimalsByPowerList().size());
}

int AnimalsTypeManager::GetAnimalPowerIndexByType(std::type_index type) {
    const auto& list = AnimalsByPowerList();
    for (std::size_t index = 0; index < list.size(); ++index) {
        if (list[index] == type) return static_cast<int>(index);
    }
    return -1;
}

std::type_index AnimalsTypeManager::GetAnimalTypeByPowerIndex(int powerIndex) {
    if (powerIndex < 0 || powerIndex >= GetAnimalTypesCount()) {
        throw std::out_of_range("animal power index " + std::to_string(powerIndex) + " is outside 0.." +
                                std::to_string(GetAnimalTypesCount() - 1));
    }
    // The range check above is what makes this unchecked index valid.
    return AnimalsByPowerList()[static_cast<std::size_t>(powerIndex)];
}

}  // namespace Vossary
