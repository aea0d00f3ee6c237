#pragma once
// Settings asset of the log facade: the channels chosen for this build.
#include <vector>

#include "framework/core/PellumLogType.hpp"
#include "platform/engine/Asset.hpp"

namespace Pellum::Core {

class PellumLogTypeScriptable : public Engine::Asset {
public:
    std::vector<PellumLogType> logTypes;
};

}  // namespace Pellum::Core
