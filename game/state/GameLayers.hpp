#pragma once
// The two engine layers the board's pointer tests use.
#include "framework/utils/LayerInfo.hpp"

namespace Vossary {

class GameLayers {
public:
    static const Pellum::Utils::LayerInfo& Ground() {
        static const Pellum::Utils::LayerInfo ground("Ground");
        return ground;
    }
    static const Pellum::Utils::LayerInfo& Cell() {
        static const Pellum::Utils::LayerInfo cell("Cell");
        return cell;
    }
};

}  // namespace Vossary
