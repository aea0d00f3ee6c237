/*
 * Describes the game's sound, vibration, camera, particle and toggle types to the type registry,
 * so that assets can fill their fields. RegisterFeedbackTypes is the one entry point: it registers
 * the framework types first, passes the global registry through the local helpers, and last gives
 * the developer panel and the analytics bridge their access to the game's levels.
 */
#include "game/feedback/FeedbackTypes.hpp"

#include "framework/analytics/AnalyticsTypes.hpp"
#include "framework/analytics/HaldenAnalyticsManager.hpp"
#include "framework/camera/CameraTypes.hpp"
#include "framework/devpanel/DevPanelManager.hpp"
#include "framework/devpanel/DevPanelTypes.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "framework/sound/SoundTypes.hpp"
#include "framework/ui/ScreenTypes.hpp"
#include "game/feedback/CameraFollower.hpp"
#include "game/feedback/FeedbackToogleButtons.hpp"
#include "game/feedback/MainCamera.hpp"
#include "game/feedback/PoofParticleManager.hpp"
#include "game/feedback/SoundManager.hpp"
#include "game/feedback/VibrationManager.hpp"
#include "game/state/GameSettings.hpp"
#include "game/state/LevelsManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Image.hpp"

namespace Vossary {

namespace {

// Compared at compile time: if the two keys drifted apart, the panel would store a level the game
// never reads, so the build stops instead.
static_assert(Pellum::DevPanel::DevPanelManager::LevelKey == PrefsKeys::Level,
              "the developer panel must store the level where the game reads it");

// A quoted name is separate from the member pointer beside it: renaming the C++ member leaves the
// registered name as it was, while changing the string changes the name assets have to use.
void RegisterSound(Engine::TypeRegistry& registry) {
    registry.Component<SoundManager>("SoundManager")
        .Field("defaultEnabled", &SoundManager::defaultEnabled)
        .Field("click", &SoundManager::click)
        .Field("play", &SoundManager::play)
        .Field("success", &SoundManager::success)
        .Field("animalMerged", &SoundManager::animalMerged)
        .Field("animalSpawned", &SoundManager::animalSpawned)
        .Field("animalSpawnedFailed", &SoundManager::animalSpawnedFailed)
        .Field("collectCoins", &SoundManager::collectCoins);
    registry.Component<VibrationManager>("VibrationManager")
        .Field("continiousRigidImpactDelay", &VibrationManager::continiousRigidImpactDelay);
}

void RegisterCamera(Engine::TypeRegistry& registry) {
    registry.Struct<MainCameraState>("MainCameraState")
        .Field("localPosition", &MainCameraState::localPosition)
        .Field("localRotation", &MainCameraState::localRotation)
        .Field("fov", &MainCameraState::fov)
        .Field("delay", &MainCameraState::delay)
        .Field("duration", &MainCameraState::duration)
        .Field("ease", &MainCameraState::ease)
        .Field("saveState", &MainCameraState::saveState);
    // All four poses are of the struct registered just above, so a member added to MainCameraState
    // needs its own Field line there to be loadable in each of them.
    registry.Asset<MainCameraSettings>("MainCameraSettings")
        .Field("stateStart", &MainCameraSettings::stateStart)
        .Field("stateGame", &MainCameraSettings::stateGame)
        .Field("stateSucceed", &MainCameraSettings::stateSucceed)
        .Field("stateLose", &MainCameraSettings::stateLose);
    // Neither class adds loadable fields of its own; Inherit brings in those of the framework
    // base. MainCamera's settings pointer is left out because OnCreate fills it.
    registry.Component<MainCamera>("MainCamera").Inherit<Pellum::Core::StateMachineCamera>(registry);
    registry.Component<CameraFollower>("CameraFollower").Inherit<Pellum::Utils::PositionFollower>(registry);
}

void RegisterParticles(Engine::TypeRegistry& registry) {
    registry.Component<PoofParticleManager>("PoofParticleManager");
    // Adds nothing to its base but needs its own entry, as PoofParticleManager retrieves its puffs
    // by this very type.
    registry.Component<PoofParticle>("PoofParticle");
}

// The using directive serves the field helpers; the qualified UI:: names still find Vossary::UI,
// the nearer namespace. Each look has its own helper, so an image toggle must go with the image
// fields and a simple one with the simple fields.
void RegisterToggles(Engine::TypeRegistry& registry) {
    using namespace Pellum::UI;
    auto soundImage = registry.Component<UI::SoundImageToogleButton>("SoundImageToogleButton");
    AddImageToogleButtonFields(soundImage);
    auto vibrationImage = registry.Component<UI::VibrationImageToogleButton>("VibrationImageToogleButton");
    AddImageToogleButtonFields(vibrationImage);
    auto soundSimple = registry.Component<UI::SoundSimpleToogleButton>("SoundSimpleToogleButton");
    AddSimpleToogleButtonFields(soundSimple);
    auto vibrationSimple = registry.Component<UI::VibrationSimpleToogleButton>("VibrationSimpleToogleButton");
    AddSimpleToogleButtonFields(vibrationSimple);
}

// The framework's tools know nothing of the game; these are the two things they ask of it.
void ConnectDevTools() {
    // The settings are fetched when the panel asks, not while registering, so registration does
    // not need them loaded and the count follows the level list.
    Pellum::DevPanel::DevPanelManager::SetLevelsCountSource([] {
        const auto& settings = Pellum::Scriptable::ScriptableManager::GetScriptable<GameSettings>();
        return static_cast<int>(settings.levelSettings.levels.size());
    });
    Pellum::Analytics::HaldenAnalyticsManager::SetLevelSource(&LevelsManager::GetLevel);
}

}  // namespace

void RegisterFeedbackTypes() {
    static bool registered = false;
    if (registered) return;
    // Raised before the work starts, so a repeated call returns at once even if it came from
    // within the registration.
    registered = true;
    Pellum::Sound::RegisterSoundTypes();
    // Has to precede RegisterCamera, whose two components inherit from the framework's camera
    // classes.
    Pellum::Core::RegisterCameraTypes();
    Pellum::DevPanel::RegisterDevPanelTypes();
    Pellum::Analytics::RegisterAnalyticsTypes();

    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();
    RegisterSound(registry);
    RegisterCamera(registry);
    RegisterParticles(registry);
    RegisterToggles(registry);
    ConnectDevTools();
}

}  // namespace Vossary
