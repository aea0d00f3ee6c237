/*
 * Names the log channels, puts a channel heading on a message, and ties the facade's static
 * instance pointer and its settings to the component's creation and destruction.
 */
#include "framework/core/PellumLogManager.hpp"

#include <vector>

#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/GameObject.hpp"

namespace Pellum::Core {

std::string_view GetLogTypeName(PellumLogType type) {
    switch (type) {
        case PellumLogType::Singleton:
            return "Singleton";
        case PellumLogType::Analytics:
            return "Analytics";
        case PellumLogType::Monetization:
            return "Monetization";
        case PellumLogType::Events:
            return "Events";
        case PellumLogType::IAP:
            return "IAP";
    }
    // Reached only by a value outside the enumeration, such as a cast from 5.
    return "Unknown";
}

std::string PellumLogManager::WrapMessage(PellumLogType logType, std::string_view message) {
    std::string text = "Pellum Log: ";
    text += GetLogTypeName(logType);
    text += '\n';
    text += message;
    return text;
}

void PellumLogManager::OnCreate() {
    s_instance = this;
    GetGameObject().DontDestroyOnLoad();
    std::vector<PellumLogTypeScriptable*> found;
    Engine::AssetDatabase::Global().LoadAll(found);
    if (found.empty())
        throw Engine::AssetError("the assets hold no log settings asset (PellumLogTypeScriptable)");
    // With several settings assets the first one LoadAll delivers wins.
    settings = found.front();
}

void PellumLogManager::OnDestroy() {
    // A facade created later has already replaced the pointer, so the older one must not clear it
    // when it goes.
    if (s_instance == this) s_instance = nullptr;
}

}  // namespace Pellum::Core
