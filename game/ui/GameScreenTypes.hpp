#pragma once
// Asset-loader bindings of the game's screens and displays, with their click handlers by name.
namespace Vossary::UI {

// Registers the types with Engine::TypeRegistry::Global() (the framework's screens first); later
// calls do nothing.
void RegisterGameScreenTypes();

}  // namespace Vossary::UI
