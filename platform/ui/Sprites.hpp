#pragma once
// Sprites by name. Their pixels are the front end's business (it draws procedural shapes); headless
// code needs only the native size and the nine-slice border of each.
#include <string>
#include <string_view>

#include "platform/engine/Math.hpp"

namespace UI {

struct SpriteInfo {
    Engine::Vec2 size{100, 100};
    Engine::Vec4 border{0};  // left, bottom, right, top insets for sliced drawing
};

class Sprites {
public:
    static void Register(std::string name, Engine::Vec2 size, Engine::Vec4 border = Engine::Vec4(0));
    static bool Has(std::string_view name);
    // An unknown name gives the default sprite info (100 × 100, no border).
    static const SpriteInfo& Get(std::string_view name);
    static void Clear();
};

}  // namespace UI
