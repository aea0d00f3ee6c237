/*
 * Keeps one process-wide table from sprite name to size and border, which all the methods share.
 */
#include "platform/ui/Sprites.hpp"

#include <functional>
#include <unordered_map>

namespace UI {
namespace {

// Together with the transparent equality, this lets find take a string_view without building a
// std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

std::unordered_map<std::string, SpriteInfo, NameHash, std::equal_to<>>& Registry() {
    static std::unordered_map<std::string, SpriteInfo, NameHash, std::equal_to<>> registry;
    return registry;
}

}  // namespace

void Sprites::Register(std::string name, Engine::Vec2 size, Engine::Vec4 border) {
    // Registering a name again overwrites its entry in place.
    Registry()[std::move(name)] = SpriteInfo{size, border};
}

bool Sprites::Has(std::string_view name) {
    return Registry().find(name) != Registry().end();
}

// The reference points into the table, so Clear leaves it dangling.
const SpriteInfo& Sprites::Get(std::string_view name) {
    static const SpriteInfo fallback;
    auto found = Registry().find(name);
    return found == Registry().end() ? fallback : found->second;
}

void Sprites::Clear() {
    Registry().clear();
}

}  // namespace UI
