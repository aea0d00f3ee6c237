/*
 * Registers the race components under the names and field names the asset loader uses, once per
 * process. Managers and level parts are listed by hand, while the animals come from the catalogue
 * macro and share one template function, so every animal class exposes the same set of fields.
 */
#include "game/race/RaceTypes.hpp"

#include <string>

#include "game/race/Animals.hpp"
#include "game/race/AnimalsManager.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "game/race/Food.hpp"
#include "game/race/FoodManager.hpp"
#include "game/race/GenerationManager.hpp"
#include "game/race/Level.hpp"
#include "game/race/ProgressManager.hpp"
#include "game/race/RandomName.hpp"
#include "game/race/RandomNameAndCountryManager.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Vossary {
namespace {

// Animal itself is abstract: every concrete class carries its editor values.
template <class T>
void RegisterAnimal(Engine::TypeRegistry& registry, std::string name) {
    // The member pointers name Animal, so T must derive from it; a new editor value added here
    // reaches every animal class at once.
    registry.Component<T>(std::move(name))
        .Field("eatSpeed", &Animal::eatSpeed)
        .Field("eatPieces", &Animal::eatPieces)
        .Field("headPos", &Animal::headPos)
        .Field("mergeParticleScale", &Animal::mergeParticleScale)
        .Field("playAnimationWhileMerge", &Animal::playAnimationWhileMerge);
}

}  // namespace

void RegisterRaceTypes() {
    static bool registered = false;
    if (registered) return;
    // Set before the work starts, so a repeated call returns without registering a name twice.
    registered = true;

    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    registry.Component<AnimalsTypeManager>("AnimalsTypeManager");
    registry.Component<GenerationManager>("GenerationManager");
    registry.Component<Level>("Level");
// The class name is also the registered name: Animal1 expands to RegisterAnimal<Animal1>(registry,
// "Animal1"). Renaming a class therefore changes the name it is registered under.
#define VOSSARY_REGISTER_ANIMAL(name) RegisterAnimal<name>(registry, #name);
    // A separate catalogue from the powered one that AnimalsTypeManager expands, so being
    // registered here does not give a class a power.
    VOSSARY_ANIMALS(VOSSARY_REGISTER_ANIMAL)
#undef VOSSARY_REGISTER_ANIMAL

    registry.Component<Food>("Food").Field("radius", &Food::radius).Field("pieces", &Food::pieces);
    registry.Component<FoodManager>("FoodManager");
    registry.Component<PlayerAnimalsManager>("PlayerAnimalsManager");
    registry.Component<EnemyAnimalsManager>("EnemyAnimalsManager");
    registry.Component<ProgressManager>("ProgressManager");
    registry.Component<RandomNameAndCountryManager>("RandomNameAndCountryManager")
        .Field("namesListPath", &RandomNameAndCountryManager::namesListPath)
        .Field("countries", &RandomNameAndCountryManager::countries);
    // Registered without its UI namespace.
    registry.Component<UI::RandomName>("RandomName");
}

}  // namespace Vossary
