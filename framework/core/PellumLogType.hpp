#pragma once
// Channels of the framework's log facade.
#include <string_view>

namespace Pellum::Core {

enum class PellumLogType { Singleton = 0, Analytics = 1, Monetization = 2, Events = 3, IAP = 4 };

// The enumerator's own name ("Events" for PellumLogType::Events).
std::string_view GetLogTypeName(PellumLogType type);

}  // namespace Pellum::Core
