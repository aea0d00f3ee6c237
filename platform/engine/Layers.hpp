#pragma once
// Named layers (0..31) and layer masks. The built-in names are "Default" (0), "TransparentFX" (1),
// "Ignore Raycast" (2), "Water" (4) and "UI" (5); the assets declare the rest ("Cell", "Ground", …).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

using LayerMask = std::uint32_t;
inline constexpr LayerMask AllLayers = 0xffffffffu;

class Layers {
public:
    static constexpr int Count = 32;
    // Index of a layer name, -1 when unknown.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // Gives `name` the first free index (or returns its index when it has one). -1 when all are taken.
    static int Declare(std::string_view name);
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static LayerMask MaskOf(int layer) { return layer >= 0 && layer < Count ? (1u << layer) : 0u; }
};

}  // namespace Engine
