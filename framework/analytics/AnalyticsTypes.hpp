#pragma once

namespace Pellum::Analytics {

// Registers HaldenAnalyticsManager (no fields) with the asset loader. Runs once; later calls do nothing.
void RegisterAnalyticsTypes();

}  // namespace Pellum::Analytics
