#pragma once

namespace Vossary {

// Registers the board types with the asset loader. Runs once; later calls do nothing.
void RegisterBoardTypes();

}  // namespace Vossary
