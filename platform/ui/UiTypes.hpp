#pragma once
// Asset-loader bindings of the interface: the RectTransform transform kind and the canvas components.
#include <string_view>

#include "platform/engine/TypeRegistry.hpp"

namespace UI {

// Registers the interface types with Engine::TypeRegistry::Global(); later calls do nothing.
void RegisterTypes();

}  // namespace UI
