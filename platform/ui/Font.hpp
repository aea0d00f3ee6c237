#pragma once
// The two faces of the interface (DejaVu Sans regular and bold), loaded once per process from the
// build's font paths, or from $VOSSARY_FONT_DIR when set. Metrics work headless, because layouts
// depend on them; the front end rasterises glyphs for its atlas through the same object.
//
// Units: "font units" are the face's design units; multiply by GetScale(fontSize) for canvas units.
// A font size is the em size in canvas units. A face whose file is missing reports the fault once
// and measures with plain stand-in metrics, so nothing downstream breaks.
#include <memory>
#include <string>
#include <vector>

namespace UI {

struct GlyphBitmap {
    int width = 0;
    int height = 0;
    // Offset of the bitmap's top-left corner from the pen position on the baseline; y grows downward.
    int left = 0;
    int top = 0;
    std::vector<unsigned char> pixels;  // 8-bit coverage, rows top to bottom
};

class Font {
public:
    static const Font& Get(bool bold);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool IsLoaded() const;
    const std::string& GetPath() const { return path; }

    // Canvas units per font unit at a font size.
    float GetScale(float fontSize) const { return fontSize / static_cast<float>(unitsPerEm); }
    int GetUnitsPerEm() const { return unitsPerEm; }
    int GetAscent() const { return ascent; }
    int GetDescent() const { return descent; }  // negative: below the baseline
    int GetLineGap() const { return lineGap; }
    // Baseline-to-baseline distance in canvas units.
    float GetLineHeight(float fontSize) const {
        return static_cast<float>(ascent - descent + lineGap) * GetScale(fontSize);
    }

    // 0 is the face's "missing" glyph.
    int GetGlyphIndex(char32_t codepoint) const;
    // Advance width and pair kerning, in font units.
    int GetAdvance(int glyph) const;
    int GetKerning(int leftGlyph, int rightGlyph) const;
    // Rasterises a glyph at `scale` (see GetScale). Blank glyphs give an empty bitmap.
    void RasterizeGlyph(int glyph, float scale, GlyphBitmap& out) const;

private:
    struct Face;
    explicit Font(std::string path);

    std::string path;
    std::unique_ptr<Face> face;
    int unitsPerEm = 1000;
    int ascent = 800;
    int descent = -200;
    int lineGap = 0;
};

}  // namespace UI
