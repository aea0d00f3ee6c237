#pragma once
// The concrete animals. The class is the animal's identity: it picks the pool the animal comes from
// and, through AnimalsTypeManager, its power. The catalogue below is the one list of them: it
// declares the classes, and registration, the pools and the powers read it.
#include <array>

#include "game/race/Animal.hpp"

// X(class) for every animal with a power, weakest first: the position in this list is the power.
#define VOSSARY_POWERED_ANIMALS(X) X(Animal1) X(Animal2) X(Animal3) X(Animal4) X(Animal5) X(Animal6)
// X(class) for every animal class: the powered ones, then those without a power.
#define VOSSARY_ANIMALS(X) VOSSARY_POWERED_ANIMALS(X) X(Animal7) X(Animal8)

namespace Vossary {

#define VOSSARY_DECLARE_ANIMAL(name) \
    class name final : public Animal {};
VOSSARY_ANIMALS(VOSSARY_DECLARE_ANIMAL)
#undef VOSSARY_DECLARE_ANIMAL

#define VOSSARY_ANIMAL_NAME(name) #name,
// The names of every animal class (their template and component type names), in catalogue order.
inline constexpr std::array AnimalClassNames{VOSSARY_ANIMALS(VOSSARY_ANIMAL_NAME)};
#undef VOSSARY_ANIMAL_NAME

}  // namespace Vossary
