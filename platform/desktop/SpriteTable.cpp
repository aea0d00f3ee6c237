/*
 * Keeps one fixed table of sprites and serves it in two ways. RegisterAll hands each name with its
 * native size and border to UI::Sprites, while Find tells which shape a name is drawn as, through
 * a hash map built from the same table on first use. Flags join both under a common prefix, so a
 * name registered here is also one that Find knows.
 */
#include "platform/desktop/SpriteTable.hpp"

#include <array>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/desktop/Pictures.hpp"
#include "platform/ui/Sprites.hpp"

namespace Desktop {
namespace {

struct Entry {
    std::string_view name;
    Shape shape;
    Engine::Vec2 size;
    float cornerRadius;
};

// clang-format off
constexpr std::array<Entry, 21> Entries = {{
    {"rounded",  Shape::Rounded,  {200, 200}, 32},
    {"panel",    Shape::Panel,    {400, 300}, 48},
    {"button",   Shape::Button,   {360, 140}, 40},
    {"pill",     Shape::Pill,     {240, 80},  40},
    {"circle",   Shape::Circle,   {100, 100}, 50},
    {"badge",    Shape::Badge,    {72, 72},   36},
    {"coin",     Shape::Coin,     {96, 96},   48},
    {"gear",     Shape::Gear,     {96, 96},   48},
    {"play",     Shape::Play,     {96, 96},   48},
    {"replay",   Shape::Replay,   {96, 96},   48},
    {"star",     Shape::Star,     {96, 96},   48},
    {"heart",    Shape::Heart,    {96, 96},   48},
    {"check",    Shape::Check,    {96, 96},   48},
    {"close",    Shape::Close,    {96, 96},   48},
    {"arrow",    Shape::Arrow,    {96, 96},   48},
    {"lock",     Shape::Lock,     {96, 96},   48},
    {"progress", Shape::Progress, {600, 48},  24},
    {"glow",     Shape::Glow,     {256, 256}, 128},
    {"shadow",   Shape::Shadow,   {200, 80},  40},
    {"frame",    Shape::Frame,    {200, 200}, 36},
    {"dim",      Shape::Rect,     {100, 100}, 0},
}};
// clang-format on

constexpr std::array<const char*, static_cast<std::size_t>(Shape::Count)> ShapeNames = {
    "Rect", "Rounded",  "Panel",  "Button", "Pill",  "Circle",  "Badge", "Coin",
    "Gear", "Play",     "Replay", "Star",   "Heart", "Check",   "Close", "Arrow",
    "Lock", "Progress", "Glow",   "Shadow", "Frame", "Picture", "Glyph",
};

// Used both for the registered border and for the drawn corner of a flag, so the two agree.
constexpr float FlagCorner = 8;
const std::string FlagPrefix = "flag_";

// With is_transparent here and equal_to<> in the map, find takes a string_view without building a
// std::string. The standard gives a string and a view of the same text equal hashes, which this
// relies on.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using ShapeMap = std::unordered_map<std::string, SpriteShape, NameHash, std::equal_to<>>;

ShapeMap BuildMap() {
    ShapeMap map;
    for (const Entry& entry : Entries) map[std::string(entry.name)] = {entry.shape, entry.cornerRadius, -1};
    const auto flags = Pictures::GetFlagNames();
    for (std::size_t i = 0; i < flags.size(); ++i) {
        // The picture index is the flag's place in GetFlagNames, so the third flag gets 2; the
        // table's own shapes carry -1.
        map[FlagPrefix + std::string(flags[i])] = {Shape::Picture, FlagCorner, static_cast<int>(i)};
    }
    return map;
}

const ShapeMap& Map() {
    static const ShapeMap map = BuildMap();
    return map;
}

}  // namespace

void SpriteTable::RegisterAll() {
    for (const Entry& entry : Entries) {
        UI::Sprites::Register(std::string(entry.name), entry.size, Engine::Vec4(entry.cornerRadius));
    }
    for (std::string_view flag : Pictures::GetFlagNames()) {
        UI::Sprites::Register(FlagPrefix + std::string(flag), {120, 80}, Engine::Vec4(FlagCorner));
    }
}

const SpriteShape& SpriteTable::Find(std::string_view name) {
    static const SpriteShape plain{Shape::Rect, 0, -1};
    static const SpriteShape fallback{Shape::Rounded, 24, -1};
    if (name.empty()) return plain;
    const auto found = Map().find(name);
    return found == Map().end() ? fallback : found->second;
}

const char* SpriteTable::GetShapeName(Shape shape) {
    // The shape must be below Count, as the index is not checked.
    return ShapeNames[static_cast<std::size_t>(shape)];
}

}  // namespace Desktop
