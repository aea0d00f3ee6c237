#include "platform/ui/Font.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unordered_map>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "platform/engine/ErrorLog.hpp"

namespace UI {
namespace {

constexpr char32_t AsciiCount = 128;
constexpr int KernRange = 256;  // pairs of glyphs below this index have their kerning cached
// Marks a pair not looked up yet. Zero could not serve, as it is the real answer for a pair
// without kerning.
constexpr std::int16_t UnknownKerning = INT16_MIN;
constexpr int StandInAdvance = 550;  // font units of the stand-in face, about a DejaVu average

std::string FontPath(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("VOSSARY_FONT_DIR"); dir && *dir) return std::string(dir) + "/" + file;
    return bold ? VOSSARY_FONT_BOLD_PATH : VOSSARY_FONT_REGULAR_PATH;
}

std::vector<unsigned char> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Lookups that stb_truetype answers by walking the font's tables are cached on first use.
struct Font::Face {
    // The font info points into these bytes, so they must stay in place and unchanged for as long
    // as it is used.
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    std::array<int, AsciiCount> asciiGlyphs{};
    std::vector<int> advances;  // by glyph
    mutable std::unordered_map<char32_t, int> otherGlyphs;
    mutable std::vector<std::int16_t> kerning;  // by glyph pair below KernRange
};

const Font& Font::Get(bool bold) {
    // Both faces load at the first call, whichever one is asked for.
    static const Font regular(FontPath(false));
    static const Font boldFace(FontPath(true));
    return bold ? boldFace : regular;
}

Font::Font(std::string fontPath) : path(std::move(fontPath)) {
    auto loaded = std::make_unique<Face>();
    loaded->data = ReadFile(path);
    // stb_truetype takes no length for the data, so an empty buffer must not reach it; -1 joins
    // the failure path below.
    const int offset = loaded->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(loaded->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&loaded->info, loaded->data.data(), offset)) {
        Engine::ErrorLog::Error("font could not be loaded, measuring with stand-in metrics: " + path);
        // The face stays null and the metrics keep their defaults, such as 1000 units per em.
        return;
    }
    stbtt_GetFontVMetrics(&loaded->info, &ascent, &descent, &lineGap);
    // The scale for a one-pixel em is 1 / unitsPerEm, so its inverse gives the units back. Adding
    // 0.5 rounds, as a result of 2047.9999 would otherwise be cut to 2047.
    unitsPerEm = static_cast<int>(1.0f / stbtt_ScaleForMappingEmToPixels(&loaded->info, 1.0f) + 0.5f);
    loaded->advances.resize(static_cast<std::size_t>(std::max(loaded->info.numGlyphs, 0)));
    for (int glyph = 0; glyph < loaded->info.numGlyphs; ++glyph) {
        int bearing = 0;
        stbtt_GetGlyphHMetrics(&loaded->info, glyph, &loaded->advances[static_cast<std::size_t>(glyph)],
                               &bearing);
    }
    for (char32_t c = 0; c < AsciiCount; ++c) {
        loaded->asciiGlyphs[c] = stbtt_FindGlyphIndex(&loaded->info, static_cast<int>(c));
    }
    // 256 * 256 gives 65536 entries of two bytes, or 128 KiB per loaded face.
    loaded->kerning.assign(static_cast<std::size_t>(KernRange * KernRange), UnknownKerning);
    face = std::move(loaded);
}

Font::~Font() = default;

bool Font::IsLoaded() const {
    return face != nullptr;
}

int Font::GetGlyphIndex(char32_t codepoint) const {
    // The code point can pass as an index here because GetAdvance and GetKerning ignore the index
    // without a face.
    if (!face) return static_cast<int>(codepoint);
    if (codepoint < AsciiCount) return face->asciiGlyphs[codepoint];
    auto found = face->otherGlyphs.find(codepoint);
    if (found != face->otherGlyphs.end()) return found->second;
    const int glyph = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint));
    face->otherGlyphs.emplace(codepoint, glyph);
    return glyph;
}

int Font::GetAdvance(int glyph) const {
    if (!face) return StandInAdvance;
    if (glyph < 0 || static_cast<std::size_t>(glyph) >= face->advances.size()) return 0;
    return face->advances[static_cast<std::size_t>(glyph)];
}

int Font::GetKerning(int leftGlyph, int rightGlyph) const {
    if (!face) return 0;
    const bool cached = leftGlyph >= 0 && rightGlyph >= 0 && leftGlyph < KernRange && rightGlyph < KernRange;
    if (!cached) return stbtt_GetGlyphKernAdvance(&face->info, leftGlyph, rightGlyph);
    // The left glyph picks the row: pair (3, 5) is entry 3 * 256 + 5 = 773, and pair (5, 3) has an
    // entry of its own.
    std::int16_t& entry = face->kerning[static_cast<std::size_t>(leftGlyph * KernRange + rightGlyph)];
    if (entry == UnknownKerning) {
        entry = static_cast<std::int16_t>(stbtt_GetGlyphKernAdvance(&face->info, leftGlyph, rightGlyph));
    }
    return entry;
}

void Font::RasterizeGlyph(int glyph, float scale, GlyphBitmap& out) const {
    // Cleared first, so that the early returns leave an empty bitmap instead of the caller's
    // previous glyph.
    out.width = out.height = out.left = out.top = 0;
    out.pixels.clear();
    if (!face || scale <= 0) return;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    // The box is in pixels around the pen position: a glyph rising 9 pixels above the baseline
    // gets a top of -9.
    stbtt_GetGlyphBitmapBox(&face->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) return;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.left = x0;
    out.top = y0;
    out.pixels.assign(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height), 0);
    stbtt_MakeGlyphBitmap(&face->info, out.pixels.data(), out.width, out.height, out.width, scale, scale,
                          glyph);
}

}  // namespace UI
