/*
 * Holds the fixed table of built-in sprites and copies it into the Sprites registry.
 * RegisterStandardSprites has to run before Sprites::Get can return these sizes instead of the
 * default. The table's declared length must match its rows: a larger number would add entries with
 * empty names, which would then be registered too.
 */
#include "platform/ui/StandardSprites.hpp"

#include <array>
#include <string>

#include "platform/ui/Sprites.hpp"

namespace UI {
namespace {

// Shared by the square symbols, whose border of 48 is half of this, so the insets meet in the
// middle and leave no stretchable centre.
constexpr Engine::Vec2 Icon{96, 96};
constexpr Engine::Vec2 Flag{120, 80};
// On a 120 by 80 flag this inset leaves a centre of 104 by 64.
constexpr float FlagCorner = 8;

// clang-format off
constexpr std::array<StandardSprite, 54> Table = {{
    {"rounded",  {200, 200}, 32},
    {"panel",    {400, 300}, 48},
    {"button",   {360, 140}, 40},
    {"pill",     {240, 80},  40},
    {"circle",   {100, 100}, 50},
    {"badge",    {72, 72},   36},
    {"coin",     Icon,       48},
    {"gear",     Icon,       48},
    {"play",     Icon,       48},
    {"replay",   Icon,       48},
    {"star",     Icon,       48},
    {"heart",    Icon,       48},
    {"check",    Icon,       48},
    {"close",    Icon,       48},
    {"arrow",    Icon,       48},
    {"lock",     Icon,       48},
    {"progress", {600, 48},  24},
    {"glow",     {256, 256}, 128},
    {"shadow",   {200, 80},  40},
    {"frame",    {200, 200}, 36},
    {"dim",      {100, 100}, 0},
    {"flag_argentina", Flag, FlagCorner},   {"flag_austria", Flag, FlagCorner},
    {"flag_belgium", Flag, FlagCorner},     {"flag_brazil", Flag, FlagCorner},
    {"flag_canada", Flag, FlagCorner},      {"flag_china", Flag, FlagCorner},
    {"flag_denmark", Flag, FlagCorner},     {"flag_finland", Flag, FlagCorner},
    {"flag_france", Flag, FlagCorner},      {"flag_germany", Flag, FlagCorner},
    {"flag_greece", Flag, FlagCorner},      {"flag_india", Flag, FlagCorner},
    {"flag_indonesia", Flag, FlagCorner},   {"flag_ireland", Flag, FlagCorner},
    {"flag_italy", Flag, FlagCorner},       {"flag_japan", Flag, FlagCorner},
    {"flag_mexico", Flag, FlagCorner},      {"flag_netherlands", Flag, FlagCorner},
    {"flag_nigeria", Flag, FlagCorner},     {"flag_norway", Flag, FlagCorner},
    {"flag_poland", Flag, FlagCorner},      {"flag_portugal", Flag, FlagCorner},
    {"flag_russia", Flag, FlagCorner},      {"flag_south_korea", Flag, FlagCorner},
    {"flag_spain", Flag, FlagCorner},       {"flag_sweden", Flag, FlagCorner},
    {"flag_switzerland", Flag, FlagCorner}, {"flag_thailand", Flag, FlagCorner},
    {"flag_turkey", Flag, FlagCorner},      {"flag_uk", Flag, FlagCorner},
    {"flag_ukraine", Flag, FlagCorner},     {"flag_usa", Flag, FlagCorner},
    {"flag_vietnam", Flag, FlagCorner},
}};
// clang-format on

}  // namespace

// The span views a constant table with static storage, so it stays valid for the whole run.
std::span<const StandardSprite> GetStandardSprites() {
    return Table;
}

void RegisterStandardSprites() {
    for (const StandardSprite& sprite : Table) {
        // The registry owns its keys, hence the string copy. The single border value fills all
        // four insets: 32 becomes 32 on the left, bottom, right and top.
        Sprites::Register(std::string(sprite.name), sprite.size, Engine::Vec4(sprite.border));
    }
}

}  // namespace UI
