/*
 * Paints flags by asking, for a point, what colour it has. Each flag is a function from a point to
 * a colour, built from shared tests for stripes, discs, stars, crosses and lines; shapes on top
 * are tested first and return early. Paint walks the table of flags, averages a grid of samples
 * for each pixel and writes the result into that flag's cell. A flag's index in the table is its
 * picture number, and painting, names and texture rectangles all depend on that same order and
 * cell layout.
 */
#include "platform/gl/Pictures.hpp"

#include <array>
#include <cmath>
#include <numbers>

namespace Gl {
namespace {

using Engine::Vec2;
using Engine::Vec3;

// Flag functions work in these units, so discs and stars stay round; a point's x runs from 0 to
// 1.5 and its y from 0 to 1.
constexpr float Width = 1.5f;  // a flag is 1.5 units wide and 1 unit high, y up
constexpr int Supersample = 4;
constexpr int Gutter = 2;  // pixels between cells, so filtering never bleeds into a neighbour
constexpr float Pi = std::numbers::pi_v<float>;

// Splits 0xRRGGBB into channels from 0 to 1: 0xff9933 becomes (1, 0.6, 0.2).
constexpr Vec3 Hex(unsigned value) {
    return {static_cast<float>((value >> 16) & 0xff) / 255.0f,
            static_cast<float>((value >> 8) & 0xff) / 255.0f, static_cast<float>(value & 0xff) / 255.0f};
}

constexpr Vec3 White = Hex(0xffffff);

// Three stripes from the top (horizontal) or from the left (vertical), by weights.
Vec3 Stripes(float along, std::initializer_list<std::pair<float, Vec3>> bands) {
    // Weights need not add up to 1, as they are divided by their total: 1, 2, 1 ends the bands at
    // 0.25, 0.75 and 1.
    float total = 0;
    for (const auto& band : bands) total += band.first;
    float at = 0;
    for (const auto& band : bands) {
        at += band.first / total;
        if (along < at) return band.second;
    }
    // Reached when `along` is 1 or more, or when rounding leaves the last sum just below it; the
    // list must not be empty.
    return std::prev(bands.end())->second;
}
Vec3 Rows(Vec2 p, std::initializer_list<std::pair<float, Vec3>> bands) {
    // y points up while the bands are listed from the top, hence the flip.
    return Stripes(1 - p.y, bands);
}
Vec3 Columns(Vec2 p, std::initializer_list<std::pair<float, Vec3>> bands) {
    return Stripes(p.x / Width, bands);
}

bool InDisc(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) < radius;
}

// A five-pointed star, one point up.
bool InStar(Vec2 p, Vec2 centre, float radius, float rotation = 0) {
    Vec2 q = p - centre;
    const float c = std::cos(rotation), s = std::sin(rotation);
    // Turns the point back instead of turning the star, so the rest can assume a tip pointing up.
    q = {c * q.x + s * q.y, -s * q.x + c * q.y};
    const float angle = std::atan2(q.x, q.y);  // from the up direction
    const float sector = 2 * Pi / 5;
    // Folds the circle onto one point of the star: `a` is the angle from the nearest tip, within
    // 36 degrees either side. At 72 degrees it is 0 again.
    const float a = std::fmod(std::abs(angle) + sector / 2, sector) - sector / 2;
    // Between an outer point (a = 0) and an inner corner (a = sector / 2) the edge is a straight line.
    const float inner = radius * 0.382f;
    const Vec2 tip(0, radius);
    const Vec2 notch(inner * std::sin(sector / 2), inner * std::cos(sector / 2));
    const float len = glm::length(q);
    const Vec2 r(len * std::sin(std::abs(a)), len * std::cos(a));
    const Vec2 edge = notch - tip;
    // The sign of the cross product tells the side of the edge. The centre, r = (0, 0), gives
    // -edge.x * radius, which is negative, so zero and below is inside.
    return edge.x * (r.y - tip.y) - edge.y * (r.x - tip.x) <= 0;
}

bool InBox(Vec2 p, Vec2 min, Vec2 max) {
    // The lower edges belong to the box and the upper ones do not, so boxes that touch share no
    // point.
    return p.x >= min.x && p.x < max.x && p.y >= min.y && p.y < max.y;
}

// A Nordic cross whose vertical bar is centred at `x` (the cross's width `w`).
bool InNordicCross(Vec2 p, float x, float w) {
    // Neither bar has an end, so both run to the flag's edges.
    return std::abs(p.x - x) < w / 2 || std::abs(p.y - 0.5f) < w / 2;
}

float DistanceToLine(Vec2 p, Vec2 a, Vec2 b) {
    // With a unit direction the cross product is the distance itself. The line has no ends, and
    // the two points must differ, since a zero vector cannot be normalised.
    const Vec2 d = glm::normalize(b - a);
    const Vec2 q = p - a;
    return std::abs(q.x * d.y - q.y * d.x);
}

Vec3 SouthKorea(Vec2 p) {
    const Vec2 c(Width / 2, 0.5f);
    const float r = 0.25f;
    const Vec2 q = p - c;
    // The two small discs have half the radius and sit left and right of the centre. At (0.125,
    // 0.05) the point is in the upper half but inside the right disc, so it is blue; at (-0.125,
    // -0.05) the left disc makes it red.
    if (glm::length(q) < r) {
        // The yin-yang: red above, blue below, each swelling into the other half.
        const bool red = InDisc(q, {-r / 2, 0}, r / 2) || (q.y > 0 && !InDisc(q, {r / 2, 0}, r / 2));
        return red ? Hex(0xcd2e3a) : Hex(0x0047a0);
    }
    // Four trigrams on the diagonals, drawn as three bars each.
    const Vec2 corners[] = {{-0.5f, 0.33f}, {0.5f, 0.33f}, {-0.5f, -0.33f}, {0.5f, -0.33f}};
    for (const Vec2& corner : corners) {
        const Vec2 axis = glm::normalize(corner);
        const Vec2 side(-axis.y, axis.x);
        const Vec2 d = q - corner * 0.95f;
        const float along = glm::dot(d, axis), across = glm::dot(d, side);
        // Shifted by 0.085, `along` runs from 0 to 0.17 and repeats every 0.068: 0.045 of bar,
        // then 0.023 of gap. Bars start at 0, 0.068 and 0.136, and the block's end cuts the third
        // to 0.034.
        if (std::abs(across) < 0.11f && std::abs(along) < 0.085f &&
            std::fmod(along + 0.085f, 0.068f) < 0.045f)
            return Hex(0x000000);
    }
    return White;
}

Vec3 Japan(Vec2 p) {
    return InDisc(p, {Width / 2, 0.5f}, 0.3f) ? Hex(0xbc002d) : White;
}
Vec3 Germany(Vec2 p) {
    // Equal weights put the borders at one third and two thirds of the height.
    return Rows(p, {{1, Hex(0x000000)}, {1, Hex(0xdd0000)}, {1, Hex(0xffce00)}});
}
Vec3 France(Vec2 p) {
    return Columns(p, {{1, Hex(0x0055a4)}, {1, White}, {1, Hex(0xef4135)}});
}
Vec3 Italy(Vec2 p) {
    return Columns(p, {{1, Hex(0x009246)}, {1, White}, {1, Hex(0xce2b37)}});
}

Vec3 Usa(Vec2 p) {
    const float stripe = 1.0f / 13;
    // The canton covers 40% of the width and the top seven of the thirteen stripes, so its lower
    // edge meets a stripe's border.
    if (p.x < Width * 0.4f && p.y > 1 - 7 * stripe) {
        // Divides the canton into 6 by 5 cells; the fraction within a cell, measured from its
        // middle, puts one white dot in each.
        const Vec2 cell((p.x / (Width * 0.4f)) * 6, (p.y - (1 - 7 * stripe)) / (7 * stripe) * 5);
        const Vec2 local = glm::fract(cell) - 0.5f;
        return glm::length(local * Vec2(1, 0.9f)) < 0.26f ? White : Hex(0x3c3b6e);
    }
    // Stripes count from 0 at the top, and even ones are red, so both the first and the thirteenth
    // are.
    return static_cast<int>((1 - p.y) / stripe) % 2 == 0 ? Hex(0xb22234) : White;
}

Vec3 Uk(Vec2 p) {
    const Vec2 c(Width / 2, 0.5f);
    const Vec2 q = p - c;
    // The upright cross lies over the diagonals, so it is decided first: red up to 0.067 from the
    // axis, then a white edge up to 0.111.
    if (std::abs(q.x) < 0.067f || std::abs(q.y) < 0.067f) return Hex(0xc8102e);
    if (std::abs(q.x) < 0.111f || std::abs(q.y) < 0.111f) return White;
    const float diagonal =
        std::min(DistanceToLine(p, {0, 0}, {Width, 1}), DistanceToLine(p, {0, 1}, {Width, 0}));
    // The red diagonal sits off-centre in the real flag; a centred one reads the same at this size.
    if (diagonal < 0.035f) return Hex(0xc8102e);
    // Only points beyond the red band get here, which leaves white from 0.035 to 0.09 on each side
    // of a diagonal.
    if (diagonal < 0.09f) return White;
    return Hex(0x012169);
}

Vec3 Spain(Vec2 p) {
    // The middle band weighs 2 of 4, so it fills half the height, from 0.25 to 0.75.
    return Rows(p, {{1, Hex(0xaa151b)}, {2, Hex(0xf1bf00)}, {1, Hex(0xaa151b)}});
}

Vec3 Brazil(Vec2 p) {
    const Vec2 q = p - Vec2(Width / 2, 0.5f);
    // The disc covers the rhombus and must be tested before it.
    if (InDisc(q, {0, 0}, 0.21f)) return Hex(0x002776);
    // Scaled distances that add up to less than 1 make a rhombus, here 0.64 to each side and 0.41
    // up and down.
    if (std::abs(q.x) / 0.64f + std::abs(q.y) / 0.41f < 1) return Hex(0xffdf00);
    return Hex(0x009c3b);
}

Vec3 Canada(Vec2 p) {
    const float x = p.x / Width;
    // The side bars take a quarter of the width each and leave the middle half white.
    if (x < 0.25f || x > 0.75f) return Hex(0xd80621);
    // The maple leaf as a spiky star on a short stem.
    const Vec2 q = p - Vec2(Width / 2, 0.52f);
    const float angle = std::atan2(q.x, q.y);
    // The cosine's absolute value peaks seven times around the circle, with one peak straight up
    // and a dip straight down, where the stem goes. The radius swings between 0.2 and 0.3, and the
    // cube narrows the spikes.
    const float reach = 0.2f + 0.1f * std::pow(std::abs(std::cos(angle * 3.5f)), 3.0f);
    if (glm::length(q) < reach && q.y > -0.2f) return Hex(0xd80621);
    if (std::abs(q.x) < 0.015f && q.y < 0 && q.y > -0.32f) return Hex(0xd80621);
    return White;
}

Vec3 China(Vec2 p) {
    const Vec3 yellow = Hex(0xffde00);
    if (InStar(p, {0.25f, 0.75f}, 0.15f)) return yellow;
    const Vec2 small[] = {{0.5f, 0.9f}, {0.6f, 0.8f}, {0.6f, 0.65f}, {0.5f, 0.55f}};
    for (const Vec2& at : small) {
        if (InStar(p, at, 0.05f, std::atan2(at.x - 0.25f, at.y - 0.75f) + Pi)) return yellow;
    }
    return Hex(0xee1c25);
}

Vec3 India(Vec2 p) {
    const Vec2 q = p - Vec2(Width / 2, 0.5f);
    const float r = glm::length(q);
    // The wheel's rim, from 0.115 to 0.14, and its hub. At 0.14 it stays within the white band,
    // which reaches about 0.167 from the middle.
    if (r < 0.14f && (r > 0.115f || r < 0.03f)) return Hex(0x000080);
    // The sine of 12 times the angle crosses zero 24 times in a full turn, and each crossing gives
    // a spoke that widens outwards.
    if (r < 0.115f && std::abs(std::sin(std::atan2(q.y, q.x) * 12)) < 0.2f) return Hex(0x000080);
    return Rows(p, {{1, Hex(0xff9933)}, {1, White}, {1, Hex(0x138808)}});
}

Vec3 Russia(Vec2 p) {
    return Rows(p, {{1, White}, {1, Hex(0x0039a6)}, {1, Hex(0xd52b1e)}});
}
Vec3 Netherlands(Vec2 p) {
    return Rows(p, {{1, Hex(0xae1c28)}, {1, White}, {1, Hex(0x21468b)}});
}
Vec3 Sweden(Vec2 p) {
    return InNordicCross(p, 0.55f, 0.2f) ? Hex(0xfecc02) : Hex(0x006aa7);
}
Vec3 Norway(Vec2 p) {
    // The narrow blue cross is tested before the wider white one, which then shows as an edge of
    // 0.06 on each side. In the other order white would hide the blue.
    if (InNordicCross(p, 0.55f, 0.12f)) return Hex(0x00205b);
    return InNordicCross(p, 0.55f, 0.24f) ? White : Hex(0xba0c2f);
}
Vec3 Denmark(Vec2 p) {
    return InNordicCross(p, 0.55f, 0.18f) ? White : Hex(0xc8102e);
}
Vec3 Finland(Vec2 p) {
    return InNordicCross(p, 0.55f, 0.24f) ? Hex(0x002f6c) : White;
}
Vec3 Ukraine(Vec2 p) {
    return Rows(p, {{1, Hex(0x0057b7)}, {1, Hex(0xffd700)}});
}
Vec3 Poland(Vec2 p) {
    return Rows(p, {{1, White}, {1, Hex(0xdc143c)}});
}
Vec3 Indonesia(Vec2 p) {
    return Rows(p, {{1, Hex(0xff0000)}, {1, White}});
}

Vec3 Turkey(Vec2 p) {
    // One disc minus a smaller one shifted right. The first begins at x = 0.30 and the second at
    // 0.41, so the crescent is 0.11 thick on the left and opens to the right.
    const bool crescent = InDisc(p, {0.55f, 0.5f}, 0.25f) && !InDisc(p, {0.61f, 0.5f}, 0.2f);
    if (crescent || InStar(p, {0.92f, 0.5f}, 0.11f, -Pi / 2)) return White;
    return Hex(0xe30a17);
}

Vec3 Mexico(Vec2 p) {
    // Two discs about the same centre: brown within 0.07, and a green ring around it up to 0.11.
    if (InDisc(p, {Width / 2, 0.5f}, 0.11f))
        return InDisc(p, {Width / 2, 0.5f}, 0.07f) ? Hex(0x8c5a2b) : Hex(0x5b8c32);
    return Columns(p, {{1, Hex(0x006847)}, {1, White}, {1, Hex(0xce1126)}});
}

Vec3 Argentina(Vec2 p) {
    if (InDisc(p, {Width / 2, 0.5f}, 0.09f)) return Hex(0xf6b40e);
    return Rows(p, {{1, Hex(0x74acdf)}, {1, White}, {1, Hex(0x74acdf)}});
}

Vec3 Vietnam(Vec2 p) {
    return InStar(p, {Width / 2, 0.5f}, 0.3f) ? Hex(0xffff00) : Hex(0xda251d);
}
Vec3 Belgium(Vec2 p) {
    return Columns(p, {{1, Hex(0x000000)}, {1, Hex(0xfdda24)}, {1, Hex(0xef3340)}});
}
Vec3 Ireland(Vec2 p) {
    return Columns(p, {{1, Hex(0x169b62)}, {1, White}, {1, Hex(0xff883e)}});
}
Vec3 Austria(Vec2 p) {
    return Rows(p, {{1, Hex(0xed2939)}, {1, White}, {1, Hex(0xed2939)}});
}
Vec3 Nigeria(Vec2 p) {
    return Columns(p, {{1, Hex(0x008751)}, {1, White}, {1, Hex(0x008751)}});
}

Vec3 Switzerland(Vec2 p) {
    // The absolute value folds all four quarters onto one, so a single pair of boxes describes the
    // whole cross: arms 0.2 wide that reach 0.32 from the middle.
    const Vec2 q = glm::abs(p - Vec2(Width / 2, 0.5f));
    const bool cross = (q.x < 0.1f && q.y < 0.32f) || (q.y < 0.1f && q.x < 0.32f);
    return cross ? White : Hex(0xda291c);
}

Vec3 Greece(Vec2 p) {
    const Vec3 blue = Hex(0x0d5eaf);
    const float stripe = 1.0f / 9;
    // A square canton, five stripes on each side. Its white cross is one stripe wide, so its
    // horizontal bar lines up with the third stripe.
    if (p.x < 5 * stripe && p.y > 1 - 5 * stripe) {
        const Vec2 q = p - Vec2(2.5f * stripe, 1 - 2.5f * stripe);
        return std::abs(q.x) < stripe / 2 || std::abs(q.y) < stripe / 2 ? White : blue;
    }
    // Of the nine stripes, counted from 0 at the top, the even ones are blue, so blue is both
    // first and last.
    return static_cast<int>((1 - p.y) / stripe) % 2 == 0 ? blue : White;
}

Vec3 Portugal(Vec2 p) {
    // The emblem is centred on the border between green and red at 40% of the width, and is tested
    // before the two fields so that it covers both.
    const Vec2 c(Width * 0.4f, 0.5f);
    if (InDisc(p, c, 0.2f) && !InDisc(p, c, 0.15f)) return Hex(0xffcc00);
    if (InDisc(p, c, 0.15f))
        return InBox(p, c - Vec2(0.08f, 0.1f), c + Vec2(0.08f, 0.08f)) ? White : Hex(0xff0000);
    return p.x < Width * 0.4f ? Hex(0x006600) : Hex(0xff0000);
}

Vec3 Thailand(Vec2 p) {
    // Weights total 6, so the middle band is a third of the height and the other four a sixth
    // each.
    return Rows(p, {{1, Hex(0xa51931)}, {1, White}, {2, Hex(0x2d2a4a)}, {1, White}, {1, Hex(0xa51931)}});
}

struct Flag {
    // `paint` must depend on its point alone, as it is called many times for each pixel.
    std::string_view name;
    Vec3 (*paint)(Vec2);
};

// The position here is the picture number, so a flag inserted in the middle moves the cells of all
// that follow; the array's size has to grow with it.
constexpr std::array<Flag, 33> Flags = {{
    {"argentina", Argentina}, {"austria", Austria}, {"belgium", Belgium},
    {"brazil", Brazil},       {"canada", Canada},   {"china", China},
    {"denmark", Denmark},     {"finland", Finland}, {"france", France},
    {"germany", Germany},     {"greece", Greece},   {"india", India},
    {"indonesia", Indonesia}, {"ireland", Ireland}, {"italy", Italy},
    {"japan", Japan},         {"mexico", Mexico},   {"netherlands", Netherlands},
    {"nigeria", Nigeria},     {"norway", Norway},   {"poland", Poland},
    {"portugal", Portugal},   {"russia", Russia},   {"south_korea", SouthKorea},
    {"spain", Spain},         {"sweden", Sweden},   {"switzerland", Switzerland},
    {"thailand", Thailand},   {"turkey", Turkey},   {"uk", Uk},
    {"ukraine", Ukraine},     {"usa", Usa},         {"vietnam", Vietnam},
}};

// 1024 / 98 gives 10 cells to a row, and 7 rows of 66 pixels fit the height, so the atlas has room
// for 70 pictures.
constexpr int CellsPerRow = Pictures::AtlasWidth / (Pictures::CellWidth + Gutter);

// Top-left pixel of a picture's cell.
void CellOrigin(int picture, int& x, int& y) {
    // Picture 23 is in column 3 of row 2, so its cell starts at (296, 134). The added gutter keeps
    // the first row and column off the atlas's edge.
    x = (picture % CellsPerRow) * (Pictures::CellWidth + Gutter) + Gutter;
    y = (picture / CellsPerRow) * (Pictures::CellHeight + Gutter) + Gutter;
}

// Built at compile time from the table, so names and pictures cannot fall out of step.
constexpr std::array<std::string_view, Flags.size()> FlagNames = [] {
    std::array<std::string_view, Flags.size()> names{};
    for (std::size_t i = 0; i < Flags.size(); ++i) names[i] = Flags[i].name;
    return names;
}();

void PaintCell(const Flag& flag, int originX, int originY, std::vector<unsigned char>& rgba) {
    for (int y = 0; y < Pictures::CellHeight; ++y) {
        for (int x = 0; x < Pictures::CellWidth; ++x) {
            Vec3 sum(0);
            for (int sy = 0; sy < Supersample; ++sy) {
                for (int sx = 0; sx < Supersample; ++sx) {
                    // Samples sit in the middle of a 4 by 4 grid, at 1/8, 3/8, 5/8 and 7/8 of the
                    // pixel, so no point falls exactly on the flag's outer edge.
                    const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / Supersample) /
                                    Pictures::CellWidth;
                    const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / Supersample) /
                                    Pictures::CellHeight;
                    // Pixel rows run downwards and flag points upwards, hence 1 - v.
                    sum += flag.paint(Vec2(u * Width, 1 - v));
                }
            }
            const Vec3 colour = sum / static_cast<float>(Supersample * Supersample);
            const std::size_t at = (static_cast<std::size_t>(originY + y) * Pictures::AtlasWidth +
                                    static_cast<std::size_t>(originX + x)) *
                                   4;
            // The average of colours from 0 to 1 stays in that range, so adding 0.5 rounds to the
            // nearest byte without passing 255.
            for (int c = 0; c < 3; ++c)
                rgba[at + static_cast<std::size_t>(c)] = static_cast<unsigned char>(colour[c] * 255 + 0.5f);
            rgba[at + 3] = 255;
        }
    }
}

}  // namespace

std::span<const std::string_view> Pictures::GetFlagNames() {
    // The span points at a constant with static storage, so it remains valid for the whole run.
    return FlagNames;
}

void Pictures::Paint(std::vector<unsigned char>& rgba) {
    // Gutters and unused cells stay fully transparent black, since only the cells themselves are
    // written.
    rgba.assign(static_cast<std::size_t>(AtlasWidth) * AtlasHeight * 4, 0);
    for (std::size_t i = 0; i < Flags.size(); ++i) {
        int x = 0, y = 0;
        CellOrigin(static_cast<int>(i), x, y);
        PaintCell(Flags[i], x, y, rgba);
    }
}

Engine::Vec4 Pictures::GetUvRect(int picture) {
    int x = 0, y = 0;
    CellOrigin(picture, x, y);
    // Half a texel in from the edges, so that linear filtering stays inside the cell.
    const float w = AtlasWidth, h = AtlasHeight;
    // Picture 0 covers pixels 2 to 98, so u runs from 2.5 / 1024 to 97.5 / 1024, from the centre
    // of its first texel to that of its last.
    return {(static_cast<float>(x) + 0.5f) / w, (static_cast<float>(y) + 0.5f) / h,
            (static_cast<float>(x + CellWidth) - 0.5f) / w, (static_cast<float>(y + CellHeight) - 0.5f) / h};
}

}  // namespace Gl
