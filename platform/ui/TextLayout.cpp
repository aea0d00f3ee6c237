/*
 * Lays text out in two stages. Build decodes the runs, measures glyphs and breaks lines, storing
 * each glyph's x from the start of its line; Place then turns these into positions in a rectangle
 * and can be repeated without another Build. While building, penX is the end of the current line
 * and breakGlyph and breakWidth remember its last space, so that AddGlyph can move an unfinished
 * word down.
 */
#include "platform/ui/TextLayout.hpp"

#include <algorithm>

#include "platform/ui/Font.hpp"

namespace UI {
namespace {

// Decodes one UTF-8 sequence at `at`, advancing it. Malformed bytes read as U+FFFD, one byte each.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t value = 0;
    if ((lead & 0xe0) == 0xc0) {
        extra = 1;
        // The lead byte gives the top bits and each following byte adds six: C3 A9 gives 3, then 3
        // * 64 + 41 = 233, which is U+00E9.
        value = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2;
        value = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3;
        value = lead & 0x07;
    } else {
        return 0xfffd;
    }
    if (at + static_cast<std::size_t>(extra) > text.size()) return 0xfffd;
    for (int i = 0; i < extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at]);
        // The offending byte is not consumed, so it is decoded next on its own and a letter after
        // a broken sequence survives.
        if ((next & 0xc0) != 0x80) return 0xfffd;
        value = value << 6 | (next & 0x3f);
        ++at;
    }
    return value;
}

}  // namespace

void TextLayout::Build(std::string_view text, const TextSettings& settings, float wrapWidth) {
    glyphs.clear();
    lines.clear();
    width = 0;
    const Font& base = Font::Get(settings.bold);
    lineHeight = base.GetLineHeight(static_cast<float>(settings.fontSize));
    lineSpacing = settings.lineSpacing;
    ascent = static_cast<float>(base.GetAscent()) * base.GetScale(static_cast<float>(settings.fontSize));
    // The font metrics are already set, but no line exists, so empty text has zero height.
    if (text.empty()) return;

    if (settings.richText) {
        RichText::Parse(text, runs);
    } else {
        runs.clear();
        runs.push_back(TextRun{text});
    }
    lines.push_back(TextLine{});
    penX = 0;
    previousGlyph = -1;
    breakGlyph = 0;
    breakWidth = 0;
    for (const TextRun& run : runs) {
        for (std::size_t at = 0; at < run.text.size();) {
            const char32_t codepoint = NextCodepoint(run.text, at);
            if (codepoint == '\n') {
                EndLine();
                // The new line is added at once, so a trailing newline counts as an empty line in
                // the height.
                lines.push_back(TextLine{static_cast<int>(glyphs.size()), 0, 0});
                continue;
            }
            AddGlyph(codepoint, run, settings.bold, settings.fontSize, wrapWidth);
        }
    }
    EndLine();
}

void TextLayout::AddGlyph(char32_t codepoint, const TextRun& run, bool baseBold, int fontSize,
                          float wrapWidth) {
    const bool bold = baseBold || run.bold;
    const Font& font = Font::Get(bold);
    const float scale = font.GetScale(static_cast<float>(fontSize));
    const int glyph = font.GetGlyphIndex(codepoint);
    // Kerning pairs belong to one font, so none applies where the weight changes or at the start
    // of a line.
    const float kerning = previousGlyph >= 0 && previousBold == bold
                              ? static_cast<float>(font.GetKerning(previousGlyph, glyph)) * scale
                              : 0;
    const float advance = static_cast<float>(font.GetAdvance(glyph)) * scale;
    float x = penX + kerning;
    TextLine& line = lines.back();
    const bool lineHasGlyphs = static_cast<int>(glyphs.size()) > line.firstGlyph;
    // A line takes at least one glyph however narrow the limit, which avoids empty lines. Spaces
    // never cause a wrap and may hang past the edge.
    if (wrapWidth > 0 && lineHasGlyphs && codepoint != ' ' && x + advance > wrapWidth) {
        // Carry the word since the last space over when there is one, else break right here.
        const bool carriesWord = breakGlyph > static_cast<std::size_t>(line.firstGlyph);
        if (carriesWord) {
            WrapBefore(breakGlyph, breakWidth);
        } else {
            WrapBefore(glyphs.size(), penX);
        }
        // A glyph that breaks in mid-word starts at zero, without kerning, since its neighbour
        // stayed on the line above.
        x = penX + (carriesWord ? kerning : 0);
    }
    glyphs.push_back(PlacedGlyph{glyph, bold, run.hasColor, run.color, x, Vec2(0), scale});
    penX = x + advance;
    previousGlyph = glyph;
    previousBold = bold;
    if (codepoint == ' ') {
        breakGlyph = glyphs.size();
        // The width stops where this space begins, so it does not push centred or right-aligned
        // text aside.
        breakWidth = x;
    }
}

// With advances of 10 and a limit of 45, "ab cde" overflows at d: the first line keeps 3 glyphs
// and width 20, c shifts from 30 to 0, and penX drops from 40 to 10, where d goes.
void TextLayout::WrapBefore(std::size_t firstMoved, float lineWidth) {
    TextLine& line = lines.back();
    line.glyphCount = static_cast<int>(firstMoved) - line.firstGlyph;
    line.width = lineWidth;
    width = std::max(width, lineWidth);
    const float shift = firstMoved < glyphs.size() ? glyphs[firstMoved].lineX : penX;
    for (std::size_t i = firstMoved; i < glyphs.size(); ++i) glyphs[i].lineX -= shift;
    penX -= shift;
    lines.push_back(TextLine{static_cast<int>(firstMoved), 0, 0});
    breakGlyph = 0;
}

void TextLayout::EndLine() {
    TextLine& line = lines.back();
    line.glyphCount = static_cast<int>(glyphs.size()) - line.firstGlyph;
    line.width = penX;
    width = std::max(width, penX);
    penX = 0;
    previousGlyph = -1;
    breakGlyph = 0;
}

float TextLayout::GetHeight() const {
    if (lines.empty()) return 0;
    // The first line counts in full and only later ones are scaled by the spacing: three lines of
    // 20 at 1.5 give 20 * (1 + 2 * 1.5) = 80.
    return lineHeight * (1 + static_cast<float>(lines.size() - 1) * lineSpacing);
}

void TextLayout::Place(const Rect& rect, TextAnchor alignment) {
    // Relies on the enum running row by row, three columns each: value 5 is column 2, row 1, so
    // right and middle.
    const int column = static_cast<int>(alignment) % 3;  // left, centre, right
    const int row = static_cast<int>(alignment) / 3;     // upper, middle, lower
    const float height = GetHeight();
    const float top = row == 0   ? rect.y + rect.height
                      : row == 1 ? rect.GetCenter().y + height * 0.5f
                                 : rect.y + height;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        const float startX = column == 0   ? rect.x
                             : column == 1 ? rect.GetCenter().x - line.width * 0.5f
                                           : rect.x + rect.width - line.width;
        // Y grows upwards, so later lines subtract more: with top 40, ascent 15 and a step of 30
        // the baselines are 25, -5 and -35.
        const float baseline = top - ascent - static_cast<float>(i) * lineHeight * lineSpacing;
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            PlacedGlyph& glyph = glyphs[static_cast<std::size_t>(g)];
            glyph.pen = Vec2(startX + glyph.lineX, baseline);
        }
    }
}

}  // namespace UI
