#pragma once

namespace Vossary {

// Registers the economy types with the asset loader. Runs once; later calls do nothing.
void RegisterEconomyTypes();

}  // namespace Vossary
