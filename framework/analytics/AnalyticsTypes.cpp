/*
 * Binds the analytics manager by name, without fields, in the global type registry, guarded by a
 * flag that lasts for the process.
 */
#include "framework/analytics/AnalyticsTypes.hpp"

#include "framework/analytics/HaldenAnalyticsManager.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace Pellum::Analytics {

void RegisterAnalyticsTypes() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Engine::TypeRegistry::Global().Component<HaldenAnalyticsManager>("HaldenAnalyticsManager");
}

}  // namespace Pellum::Analytics
