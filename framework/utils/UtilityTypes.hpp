#pragma once
// Registers the utility library's components with the asset loader, with the fields set in the
// editor. Runs once; later calls do nothing.
namespace Pellum::Utils {

void RegisterUtilityTypes();

}  // namespace Pellum::Utils
