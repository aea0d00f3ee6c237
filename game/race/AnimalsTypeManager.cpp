#include "game/race/AnimalsTypeManager.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include "game/race/Animals.hpp"

namespace Vossary {
namespace {

// The one place the powers are written down; everything else asks GetAnimalTypesCount.
const std::vector<std::type_index>& AnimalsByPowerList() {
    static const std::vector<std::type_index> list{typeid(Animal1), typeid(Animal2), typeid(Animal3),
                                                   typeid(Animal4), typeid(Animal5), typeid(Animal6)};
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
    return AnimalsByPowerList()[static_cast<std::size_t>(powerIndex)];
}

}  // namespace Vossary
