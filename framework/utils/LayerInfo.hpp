#pragma once
// An engine layer by name, with its index and mask resolved once.
#include <string>

#include "platform/engine/Layers.hpp"

namespace Pellum::Utils {

class LayerInfo {
public:
    // A name the assets did not declare yet is declared here, so that the index and the mask always
    // agree with the objects later put on that layer.
    explicit LayerInfo(std::string name)
        : layerName(std::move(name)),
          layer(Engine::Layers::NameToLayer(layerName) >= 0 ? Engine::Layers::NameToLayer(layerName)
                                                            : Engine::Layers::Declare(layerName)),
          layerMask(static_cast<int>(Engine::Layers::MaskOf(layer))) {}

    const std::string& GetLayerName() const { return layerName; }
    int GetLayer() const { return layer; }
    int GetLayerMask() const { return layerMask; }

private:
    const std::string layerName;
    const int layer;
    const int layerMask;
};

}  // namespace Pellum::Utils
