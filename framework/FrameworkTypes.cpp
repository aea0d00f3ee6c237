/*
 * Binds the C++ types of the platform layers and the framework to the names and fields the asset
 * loader knows them by. Everything goes into the one global type registry, first the tween enums
 * and platform types, then the framework's core, screen and utility types. A process-wide flag
 * lets only the first call do the work.
 */
#include "framework/FrameworkTypes.hpp"

#include "framework/core/ApplicationManager.hpp"
#include "framework/core/Base.hpp"
#include "framework/core/PellumLogType.hpp"
#include "framework/core/PellumLogTypeScriptable.hpp"
#include "framework/core/TweenTypes.hpp"
#include "framework/input/InputManager.hpp"
#include "framework/input/Touchpad.hpp"
#include "framework/ui/ScreenTypes.hpp"
#include "framework/utils/TargetFrameRate.hpp"
#include "framework/utils/UtilityTypes.hpp"
#include "platform/audio/AudioTypes.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/physics/PhysicsTypes.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/ui/UiTypes.hpp"

namespace Pellum {

void RegisterFrameworkTypes() {
    // The flag lives as long as the process, like the global registry it guards, so a second
    // runtime finds the types already bound. It is set before the work begins, so a nested call
    // would return too.
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterTweenEnums();
    Physics::RegisterTypes();
    ::UI::RegisterTypes();
    Render::RegisterTypes();
    Audio::RegisterTypes();
    Engine::TypeRegistry& registry = Engine::TypeRegistry::Global();

    using Core::PellumLogType;
    // The quoted names are independent of the C++ identifiers: renaming an enumerator leaves its
    // string as it is, and changing a string changes what the loader accepts.
    registry.Enum<PellumLogType>({{"Singleton", PellumLogType::Singleton},
                                  {"Analytics", PellumLogType::Analytics},
                                  {"Monetization", PellumLogType::Monetization},
                                  {"Events", PellumLogType::Events},
                                  {"IAP", PellumLogType::IAP}});
    registry.Asset<Core::PellumLogTypeScriptable>("PellumLogTypeScriptable")
        .Field("logTypes", &Core::PellumLogTypeScriptable::logTypes);

    registry.Component<Utils::TargetFrameRate>("TargetFrameRate")
        .Field("frameRate", &Utils::TargetFrameRate::frameRate);
    // Bound by name only, with no fields for an asset to set, like the input manager below.
    registry.Component<Core::CustomFadeAll>("CustomFadeAll");
    registry.Component<Core::InputManager>("InputManager");
    registry.Component<UI::Touchpad>("Touchpad")
        .Field("horizontalSensitivity", &UI::Touchpad::horizontalSensitivity)
        .Field("verticalSensitivity", &UI::Touchpad::verticalSensitivity);
    registry.Component<Core::ApplicationManager>("ApplicationManager")
        .Field("isNeedToChangeTimeScale", &Core::ApplicationManager::isNeedToChangeTimeScale);
    UI::RegisterScreenTypes();
    Utils::RegisterUtilityTypes();
}

}  // namespace Pellum
