#pragma once
// Asset-loader bindings of the framework's components and settings assets.
namespace Pellum {

// Registers the platform layers' types, then the framework's (core, screens, utilities), with
// Engine::TypeRegistry::Global(); later calls do nothing.
void RegisterFrameworkTypes();

}  // namespace Pellum
