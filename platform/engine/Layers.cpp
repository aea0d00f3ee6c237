/*
 * Keeps one process-wide table of 32 layer names, where an empty string marks a free slot. Lookups
 * scan it in index order, Declare fills free slots from 8 up, and masks are built from the indices
 * found.
 */
#include "platform/engine/Layers.hpp"

#include <array>

namespace Engine {
namespace {

std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> initial{};
        initial[0] = "Default";
        initial[1] = "TransparentFX";
        initial[2] = "Ignore Raycast";
        initial[4] = "Water";
        initial[5] = "UI";
        return initial;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    const auto& names = Names();
    for (int i = 0; i < Count; ++i) {
        // Free slots are skipped, so an empty name gives -1 and not the first free index.
        if (!names[i].empty() && names[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string None;
    return layer >= 0 && layer < Count ? Names()[layer] : None;
}

int Layers::Declare(std::string_view name) {
    if (const int existing = NameToLayer(name); existing >= 0) return existing;
    auto& names = Names();
    for (int i = 8; i < Count; ++i) {  // 6 and 7 stay reserved like the built-ins around them
        if (names[i].empty()) {
            names[i] = name;
            return i;
        }
    }
    return -1;
}

LayerMask Layers::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = 0;
    // An unknown name gives -1, which MaskOf turns into 0, so it adds no bit. "Default" and "UI"
    // give 1 | 32 = 33.
    for (std::string_view name : names) mask |= MaskOf(NameToLayer(name));
    return mask;
}

}  // namespace Engine
