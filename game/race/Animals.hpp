#pragma once
// The concrete animals. The class is the animal's identity: it picks the pool the animal comes from
// and, through AnimalsTypeManager, its power. Animal7 and Animal8 have no power.
#include "game/race/Animal.hpp"

namespace Vossary {

class Animal1 final : public Animal {};
class Animal2 final : public Animal {};
class Animal3 final : public Animal {};
class Animal4 final : public Animal {};
class Animal5 final : public Animal {};
class Animal6 final : public Animal {};
class Animal7 final : public Animal {};
class Animal8 final : public Animal {};

}  // namespace Vossary
