/*
 * Turns a sprite name into what is drawn for it: a shape, a corner radius and, for flags, a
 * picture index. The standard sprites are resolved once, on the first lookup, into a map that is
 * only read afterwards. Each name is tried as a flag picture first and then in the table of named
 * shapes. Names outside the map get a fallback when searched for, and count as not drawn when
 * merely tested.
 */
#include "platform/gl/SpriteTable.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/gl/Pictures.hpp"
#include "platform/ui/StandardSprites.hpp"

namespace Gl {
namespace {

struct NamedShape {
    std::string_view name;
    Shape shape;
};

// clang-format off
constexpr std::array<NamedShape, 21> Shapes = {{
    {"rounded", Shape::Rounded}, {"panel", Shape::Panel},       {"button", Shape::Button},
    {"pill", Shape::Pill},       {"circle", Shape::Circle},     {"badge", Shape::Badge},
    {"coin", Shape::Coin},       {"gear", Shape::Gear},         {"play", Shape::Play},
    {"replay", Shape::Replay},   {"star", Shape::Star},         {"heart", Shape::Heart},
    {"check", Shape::Check},     {"close", Shape::Close},       {"arrow", Shape::Arrow},
    {"lock", Shape::Lock},       {"progress", Shape::Progress}, {"glow", Shape::Glow},
    {"shadow", Shape::Shadow},   {"frame", Shape::Frame},       {"dim", Shape::Rect},
}};
// clang-format on

constexpr std::array<const char*, static_cast<std::size_t>(Shape::Count)> ShapeNames = {
    "Rect", "Rounded",  "Panel",  "Button", "Pill",  "Circle",  "Badge", "Coin",
    "Gear", "Play",     "Replay", "Star",   "Heart", "Check",   "Close", "Arrow",
    "Lock", "Progress", "Glow",   "Shadow", "Frame", "Picture", "Glyph",
};

constexpr std::string_view FlagPrefix = "flag_";

// The transparent hash, together with std::equal_to<>, lets the map be searched with a
// string_view, so a lookup builds no temporary std::string.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using ShapeMap = std::unordered_map<std::string, SpriteShape, NameHash, std::equal_to<>>;

// A flag's picture index; -1 for other names and for flags without a picture.
int FindPicture(std::string_view name) {
    if (!name.starts_with(FlagPrefix)) return -1;
    const auto flags = Pictures::GetFlagNames();
    const auto found = std::find(flags.begin(), flags.end(), name.substr(FlagPrefix.size()));
    return found == flags.end() ? -1 : static_cast<int>(found - flags.begin());
}

// The shape drawn for a name; false when there is none.
bool FindShape(std::string_view name, Shape& out) {
    const auto found = std::find_if(Shapes.begin(), Shapes.end(),
                                    [&](const NamedShape& entry) { return entry.name == name; });
    if (found == Shapes.end()) return false;
    out = found->shape;
    return true;
}

// The corner radius of each shape is the standard sprite's border.
ShapeMap BuildMap() {
    ShapeMap map;
    for (const UI::StandardSprite& sprite : UI::GetStandardSprites()) {
        // The entry starts as a picture, and a found flag keeps that. Otherwise the index is -1
        // and FindShape must replace the shape; when it fails too, the name stays out of the map
        // and Find gives it the fallback.
        SpriteShape entry{Shape::Picture, sprite.border, FindPicture(sprite.name)};
        if (entry.picture >= 0 || FindShape(sprite.name, entry.shape)) map[std::string(sprite.name)] = entry;
    }
    return map;
}

const ShapeMap& Map() {
    static const ShapeMap map = BuildMap();
    return map;
}

}  // namespace

// The reference points into static storage, either a constant here or the map that no longer
// changes, so callers may keep it.
const SpriteShape& SpriteTable::Find(std::string_view name) {
    static const SpriteShape plain{Shape::Rect, 0, -1};
    static const SpriteShape fallback{Shape::Rounded, 24, -1};
    if (name.empty()) return plain;
    const auto found = Map().find(name);
    return found == Map().end() ? fallback : found->second;
}

bool SpriteTable::IsDrawn(std::string_view name) {
    return Map().find(name) != Map().end();
}

// The shape indexes the names directly, so it must be below Count. A new enumerator needs its name
// at the same position; one missing at the end would leave a null pointer.
const char* SpriteTable::GetShapeName(Shape shape) {
    return ShapeNames[static_cast<std::size_t>(shape)];
}

}  // namespace Gl
