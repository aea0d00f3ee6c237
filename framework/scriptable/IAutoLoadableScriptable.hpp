#pragma once
// Base of the settings assets that are registered at start-up, one asset per concrete type.
#include "platform/engine/Asset.hpp"

namespace Pellum::Scriptable {

class IAutoLoadableScriptable : public Engine::Asset {};

}  // namespace Pellum::Scriptable
