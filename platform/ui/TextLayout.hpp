#pragma once
// Lines and glyph positions of a label, measured with the real font metrics. The label measures with
// it (preferred sizes) and the front end draws from it (glyph pens in the rectangle's local space).
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"

namespace UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class HorizontalWrapMode { Wrap, Overflow };

struct TextSettings {
    int fontSize = 14;  // em size in canvas units
    bool bold = false;
    bool richText = true;
    float lineSpacing = 1;  // multiple of the face's line height between baselines

    bool operator==(const TextSettings&) const = default;
};

struct PlacedGlyph {
    int glyph = 0;
    bool bold = false;
    bool hasColor = false;  // a colour tag is in force
    Engine::Color color{1, 1, 1, 1};
    float lineX = 0;  // pen position along its line
    Vec2 pen{0};      // pen on the baseline, in the rectangle's local space (after Place)
    float scale = 0;  // canvas units per font unit, for rasterising
};

struct TextLine {
    int firstGlyph = 0;
    int glyphCount = 0;
    float width = 0;
};

class TextLayout {
public:
    // Breaks `text` into lines: at '\n', and where a line would pass `wrapWidth` (at the last space,
    // or inside a word longer than the width). wrapWidth <= 0 breaks at '\n' only.
    void Build(std::string_view text, const TextSettings& settings, float wrapWidth);
    // Positions the lines inside `rect` (local space, as GetRect) by the alignment.
    void Place(const Rect& rect, TextAnchor alignment);

    // Width of the widest line; height from the top of the first line to the bottom of the last.
    float GetWidth() const { return width; }
    float GetHeight() const;
    const std::vector<PlacedGlyph>& GetGlyphs() const { return glyphs; }
    const std::vector<TextLine>& GetLines() const { return lines; }

private:
    void AddGlyph(char32_t codepoint, const TextRun& run, bool baseBold, int fontSize, float wrapWidth);
    void EndLine();
    void WrapBefore(std::size_t firstMoved, float lineWidth);

    std::vector<TextRun> runs;
    std::vector<PlacedGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0;
    float lineHeight = 0;
    float lineSpacing = 1;
    float ascent = 0;
    // Line being built.
    float penX = 0;
    int previousGlyph = -1;
    bool previousBold = false;
    std::size_t breakGlyph = 0;  // first glyph after the last space on this line; 0 when none
    float breakWidth = 0;        // the line's width up to that space
};

}  // namespace UI
