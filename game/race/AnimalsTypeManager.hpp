#pragma once
// The power of an animal is the position of its class in one fixed list: Animal1 is power 0,
// Animal6 the highest (5). Animal7 and Animal8 have no power. The list is class-wide, so the queries
// work through the singleton or without it.
#include <typeindex>

#include "framework/utils/BaseSingleton.hpp"

namespace Vossary {

class AnimalsTypeManager : public Pellum::Utils::BaseSingleton<AnimalsTypeManager> {
public:
    // The number of powers (the list's length): the highest power is one less.
    static int GetAnimalTypesCount();
    // -1 for a class that is not in the list.
    static int GetAnimalPowerIndexByType(std::type_index type);
    // std::out_of_range outside 0 .. count - 1.
    static std::type_index GetAnimalTypeByPowerIndex(int powerIndex);
};

}  // namespace Vossary
