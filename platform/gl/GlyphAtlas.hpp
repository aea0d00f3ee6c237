#pragma once
// Glyphs of the interface's two faces, rasterised on demand at the pixel size they are shown at and
// kept in one two-channel texture: red is the glyph's coverage, green the coverage grown by an outline
// width (white labels on colour get a dark outline from it). Sizes are rounded to a few steps, so a
// label that scales in a tween adds only a handful of entries.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/gl/Gl.hpp"
#include "platform/gl/State.hpp"
#include "platform/ui/Font.hpp"

namespace Gl {

struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // texture rectangle, v0 at the bitmap's top row
    int width = 0;                         // bitmap size in raster pixels, outline margin included
    int height = 0;
    int left = 0;  // offset of the bitmap's top-left from the pen, raster pixels, y down
    int top = 0;
    int pixelSize = 0;  // the em size it was rasterised at
};

class GlyphAtlas {
public:
    static constexpr int Size = 1024;

    explicit GlyphAtlas(State& state);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph at about `pixelSize` pixels per em; rasterised and uploaded on first use. When the
    // texture is full it starts over, and IsRestarted() tells the caller that earlier lookups of this
    // frame are stale.
    const AtlasGlyph& Get(int glyph, bool bold, float pixelSize);
    bool IsRestarted() const { return restarted; }
    void BeginFrame() { restarted = false; }
    GLuint GetTexture() const { return texture; }

    static int QuantizeSize(float pixelSize);

private:
    void Restart();
    bool Place(int width, int height, int& x, int& y);
    void Rasterize(int glyph, bool bold, int pixelSize, AtlasGlyph& out);
    // The outline's disc at `radius`: the texels it reaches and how much of each, so that growing a
    // glyph's coverage measures no distance per texel.
    void ShapeDisc(int radius);

    struct DiscTexel {
        int dx = 0, dy = 0;
        float reach = 0;
    };

    State& state;
    GLuint texture = 0;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    bool restarted = false;
    UI::GlyphBitmap bitmap;
    std::vector<unsigned char> texels;  // the glyph's two channels, for upload
    std::vector<DiscTexel> disc;
    int discRadius = 0;  // the radius `disc` was shaped for, 0 before the first
};

}  // namespace Gl
