/*
 * Looks glyphs up by number, weight and rounded size, and on a miss rasterises one, grows its
 * outline, finds it room and uploads it. Room is given out in shelves, left to right and then
 * downwards, and is never returned singly. When none is left the whole atlas is emptied and
 * filling begins again, which makes rectangles handed out earlier invalid. Callers therefore clear
 * the restart flag with BeginFrame and test it after their lookups.
 */
#include "platform/gl/GlyphAtlas.hpp"

#include <algorithm>
#include <cmath>

namespace Gl {
namespace {

constexpr int Gap = 1;            // texels between glyphs
constexpr int LargestSize = 256;  // bigger text is drawn scaled up from this size
constexpr int InitialEntries = 1024;
constexpr int LargestRadius = 6;

int OutlineRadius(int pixelSize) {
    // 8% of the size: 24 gives 1.92, so 2 texels, while 256 would give 20 and is held at 6.
    return std::clamp(static_cast<int>(std::lround(pixelSize * 0.08f)), 1, LargestRadius);
}

std::uint64_t KeyOf(int glyph, bool bold, int pixelSize) {
    // The size takes the low 15 bits, the weight bit 15 and the glyph the bits from 16 up. Sizes
    // stop at 256, so the fields cannot overlap.
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(glyph)) << 16 |
           static_cast<std::uint64_t>(bold) << 15 | static_cast<std::uint64_t>(pixelSize);
}

}  // namespace

GlyphAtlas::GlyphAtlas(State& state) : state(state) {
    glyphs.reserve(InitialEntries);
    disc.reserve(static_cast<std::size_t>((2 * LargestRadius + 1) * (2 * LargestRadius + 1)));
    texture = Gl::CreateTexture(state);
    Restart();
}

GlyphAtlas::~GlyphAtlas() {
    glDeleteTextures(1, &texture);
    // Deleting a bound texture unbinds it in GL, and its name may be handed out again, so no
    // remembered binding may outlive it.
    state.ForgetBindings();
}

int GlyphAtlas::QuantizeSize(float pixelSize) {
    const int size =
        static_cast<int>(std::lround(std::clamp(pixelSize, 4.0f, static_cast<float>(LargestSize))));
    const int step = size <= 32 ? 1 : size <= 64 ? 2 : size <= 128 ? 4 : 8;
    // Rounds to the nearest step, halves upwards: 51 has step 2 and becomes 52, 70 has step 4 and
    // becomes 72.
    return (size + step / 2) / step * step;
}

void GlyphAtlas::Restart() {
    glyphs.clear();
    shelfX = shelfY = shelfHeight = 0;
    // Uploading zeros wipes the old glyphs, so the gaps between new ones are empty too.
    texels.assign(static_cast<std::size_t>(Size) * Size * 2, 0);
    state.EditTexture(texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RG8, Size, Size, 0, GL_RG, GL_UNSIGNED_BYTE, texels.data());
    texels.clear();
    restarted = true;
}

bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    // A glyph that does not fit the rest of the row opens a new shelf below the tallest glyph of
    // this one.
    if (shelfX + width + Gap > Size) {
        shelfY += shelfHeight + Gap;
        shelfX = 0;
        shelfHeight = 0;
    }
    if (width + Gap > Size || shelfY + height + Gap > Size) return false;
    x = shelfX;
    y = shelfY;
    shelfX += width + Gap;
    shelfHeight = std::max(shelfHeight, height);
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(int glyph, bool bold, float pixelSize) {
    const int size = QuantizeSize(pixelSize);
    const std::uint64_t key = KeyOf(glyph, bold, size);
    if (const auto found = glyphs.find(key); found != glyphs.end()) return found->second;
    AtlasGlyph entry;
    // Filled in a local first, because rasterising may restart the atlas and clear the map; the
    // entry is added only afterwards. The returned reference holds until the next restart.
    Rasterize(glyph, bold, size, entry);
    return glyphs.emplace(key, entry).first->second;
}

void GlyphAtlas::ShapeDisc(int radius) {
    if (radius == discRadius) return;
    discRadius = radius;
    disc.clear();
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            // The rim is softened over one texel. At radius 2, (1, 1) reaches fully, (2, 0)
            // reaches 0.5, and (2, 2), 2.83 away, is left out.
            const float reach = std::clamp(radius + 0.5f - std::hypot(float(dx), float(dy)), 0.0f, 1.0f);
            if (reach > 0) disc.push_back({dx, dy, reach});
        }
    }
}

void GlyphAtlas::Rasterize(int glyph, bool bold, int pixelSize, AtlasGlyph& out) {
    const UI::Font& font = UI::Font::Get(bold);
    font.RasterizeGlyph(glyph, font.GetScale(static_cast<float>(pixelSize)), bitmap);
    out.pixelSize = pixelSize;
    // A glyph without ink, such as a space, keeps a zero rectangle and size, and takes no room.
    if (bitmap.width == 0 || bitmap.height == 0) return;
    const int radius = OutlineRadius(pixelSize);
    ShapeDisc(radius);
    // One texel beyond the outline's reach, so the border stays empty and linear filtering fades
    // to nothing there.
    const int pad = radius + 1;
    const int width = bitmap.width + 2 * pad;
    const int height = bitmap.height + 2 * pad;
    int x = 0, y = 0;
    if (!Place(width, height, x, y)) {
        Restart();
        if (!Place(width, height, x, y)) return;  // larger than the whole texture: not drawn
    }
    const auto coverage = [&](int cx, int cy) -> float {
        if (cx < 0 || cy < 0 || cx >= bitmap.width || cy >= bitmap.height) return 0;
        return bitmap.pixels[static_cast<std::size_t>(cy * bitmap.width + cx)] / 255.0f;
    };
    texels.assign(static_cast<std::size_t>(width) * height * 2, 0);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const int bx = col - pad, by = row - pad;
            float grown = 0;
            // The strongest neighbour wins rather than the sum, so the outline keeps the glyph's
            // own soft edge and cannot exceed full coverage.
            for (const DiscTexel& d : disc) grown = std::max(grown, coverage(bx + d.dx, by + d.dy) * d.reach);
            unsigned char* texel = &texels[static_cast<std::size_t>(row * width + col) * 2];
            texel[0] = static_cast<unsigned char>(coverage(bx, by) * 255 + 0.5f);
            texel[1] = static_cast<unsigned char>(grown * 255 + 0.5f);
        }
    }
    state.EditTexture(texture);
    // Rows are 2 bytes per texel, so an odd width is not a multiple of GL's default alignment of
    // 4, which would skew the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RG, GL_UNSIGNED_BYTE, texels.data());
    const float texel = 1.0f / Size;
    out.u0 = static_cast<float>(x) * texel;
    out.v0 = static_cast<float>(y) * texel;
    out.u1 = static_cast<float>(x + width) * texel;
    out.v1 = static_cast<float>(y + height) * texel;
    out.width = width;
    out.height = height;
    // The margin moves the top-left corner out by the same amount, leaving the ink where the font
    // placed it.
    out.left = bitmap.left - pad;
    out.top = bitmap.top - pad;
}

}  // namespace Gl
