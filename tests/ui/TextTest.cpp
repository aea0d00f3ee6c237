/*
 * Measures labels with the real font faces and checks parsing, line wrapping and glyph placement.
 * A label's preferred size and layout are derived from its text, style fields and rectangle, and
 * the tests change those between readings to see the next reading follow. Rich text is first
 * parsed into runs of one style each; the tags vanish from the visible text and the runs give
 * glyphs their weight and colour. Expected figures come from the font's own metrics or from
 * comparing labels with each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Font.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"
#include "tests/ui/UiFixture.hpp"

using namespace UI;
using Engine::Vec2;

namespace {

class TextTest : public UiTesting::UiFixture {
protected:
    // Each call adds another label object to the canvas, so labels made in one test can be
    // compared side by side.
    Text& AddLabel(std::string_view content, int size = 40) {
        Engine::GameObject& object = CreateUIObject("label", canvasObject);
        auto& label = object.AddComponent<Text>();
        label.fontSize = size;
        label.alignment = TextAnchor::MiddleCenter;
        label.SetText(content);
        return label;
    }
};

TEST_F(TextTest, FacesLoadWithRealMetrics) {
    for (bool bold : {false, true}) {
        const Font& font = Font::Get(bold);
        ASSERT_TRUE(font.IsLoaded()) << font.GetPath();
        EXPECT_EQ(font.GetUnitsPerEm(), 2048);
        EXPECT_GT(font.GetAscent(), 0);
        EXPECT_LT(font.GetDescent(), 0);
        GlyphBitmap bitmap;
        font.RasterizeGlyph(font.GetGlyphIndex('A'), font.GetScale(32), bitmap);
        EXPECT_GT(bitmap.width, 10);
        EXPECT_GT(bitmap.height, 15);
        EXPECT_LT(bitmap.top, 0);  // above the baseline
        font.RasterizeGlyph(font.GetGlyphIndex(' '), font.GetScale(32), bitmap);
        // A space has no outline. The bitmap still held the letter A, so rasterizing must also
        // empty what a reused bitmap contains.
        EXPECT_TRUE(bitmap.pixels.empty());
    }
}

TEST_F(TextTest, CentredLabelsPreferredWidthGrowsWithItsText) {
    Text& label = AddLabel("");
    EXPECT_EQ(label.GetPreferredWidth(), 0);
    // Empty text has no height at all, not that of one blank line.
    EXPECT_EQ(label.GetPreferredHeight(), 0);
    float previous = 0;
    for (const char* content : {"1", "15", "150", "1500", "15000 coins"}) {
        label.SetText(content);
        const float width = label.GetPreferredWidth();
        EXPECT_GT(width, previous) << content;
        previous = width;
    }
    // DejaVu digits are 1303/2048 em wide: at size 100 one digit measures about 63.6 units.
    label.fontSize = 100;
    label.SetText("0");
    EXPECT_NEAR(label.GetPreferredWidth(), 63.6f, 0.1f);
    // Narrow letters take less room than wide ones; bold takes more than regular.
    label.SetText("iiii");
    const float narrow = label.GetPreferredWidth();
    label.SetText("WWWW");
    const float wide = label.GetPreferredWidth();
    // Four letters each, so the difference comes from the glyph widths and not from their number.
    EXPECT_LT(narrow * 2, wide);
    label.bold = true;
    EXPECT_GT(label.GetPreferredWidth(), wide);
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(label.GetRectTransform()), label.GetPreferredWidth());
}

TEST_F(TextTest, RichTextTagsTakeNoRoom) {
    Text& plain = AddLabel("+15 coins");
    Text& tagged = AddLabel("+15 <color=#FFD700>coins</color>");
    EXPECT_FLOAT_EQ(tagged.GetPreferredWidth(), plain.GetPreferredWidth());
    // The flag is a plain field, and the next measurement picks it up without another SetText.
    tagged.richText = false;  // now the tags are text
    EXPECT_GT(tagged.GetPreferredWidth(), plain.GetPreferredWidth());
    Text& boldWord = AddLabel("+15 <b>coins</b>");
    EXPECT_GT(boldWord.GetPreferredWidth(), plain.GetPreferredWidth());
}

TEST_F(TextTest, RichTextParsesStyleRuns) {
    struct Case {
        const char* source;
        std::string visible;
        int runs;
    };
    // A run is a stretch of one style: "a", bold "b" and "c" make three, while nested colour and
    // bold around a single "x" make one. A known tag left open applies to the end. Stray closing
    // tags, unknown tags and unknown colours stay in the visible text.
    const Case cases[] = {
        {"plain", "plain", 1},
        {"a<b>b</b>c", "abc", 3},
        {"<color=#ff000080>red</color> and <color=lime>green</color>", "red and green", 3},
        {"<color=#ff0000><b>x</b></color>", "x", 1},
        {"</b>stray <i>tags</i> <color=nope>stay", "</b>stray <i>tags</i> <color=nope>stay", 1},
        {"2 < 3 > 1", "2 < 3 > 1", 1},
        {"<b>open to the end", "open to the end", 1},
    };
    std::vector<TextRun> runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // The same vector serves all cases, so Parse must replace its contents rather than append.
        RichText::Parse(c.source, runs);
        EXPECT_EQ(RichText::Strip(c.source), c.visible);
        EXPECT_EQ(static_cast<int>(runs.size()), c.runs);
    }
    RichText::Parse("<color=#ff000080>r</color>g<b>b</b>", runs);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_TRUE(runs[0].hasColor);
    // The last two hex digits are the alpha: 0x80 is 128 of 255.
    EXPECT_NEAR(runs[0].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(runs[1].hasColor);
    EXPECT_TRUE(runs[2].bold);
}

TEST_F(TextTest, PreferredHeightCountsLinesAndWrapsAtTheRectangleWidth) {
    Text& label = AddLabel("one");
    const float lineHeight = Font::Get(false).GetLineHeight(40);
    EXPECT_FLOAT_EQ(label.GetPreferredHeight(), lineHeight);
    label.SetText("one\ntwo");
    EXPECT_FLOAT_EQ(label.GetPreferredHeight(), 2 * lineHeight);
    label.lineSpacing = 1.5f;
    // Spacing applies to the step between lines, not to the first line: 1 + 1.5 = 2.5 line
    // heights.
    EXPECT_FLOAT_EQ(label.GetPreferredHeight(), 2.5f * lineHeight);
    label.lineSpacing = 1;

    label.SetText("a few words that do not fit");
    const float unwrapped = label.GetPreferredWidth();
    label.GetRectTransform().SetSizeDelta(Vec2(unwrapped / 2, 100));
    // Breaks fall between words, so half the width may need more than two lines; hence a lower
    // bound.
    EXPECT_GE(label.GetPreferredHeight(), 2 * lineHeight);
    EXPECT_EQ(label.GetPreferredWidth(), unwrapped);  // the preferred width never wraps
    for (const TextLine& line : label.GetLayout().GetLines()) EXPECT_LE(line.width, unwrapped / 2);
    label.horizontalOverflow = HorizontalWrapMode::Overflow;
    EXPECT_FLOAT_EQ(label.GetPreferredHeight(), lineHeight);
}

TEST_F(TextTest, GlyphsArePlacedByTheAlignment) {
    Text& label = AddLabel("Hi");
    RectTransform& rect = label.GetRectTransform();
    rect.SetSizeDelta(Vec2(400, 200));
    const float width = label.GetPreferredWidth();
    struct Case {
        TextAnchor alignment;
        float lineStart;
    };
    // The rectangle runs from -200 to 200 around its centre, so a right-aligned line starts its
    // own width before 200.
    for (const Case& c : {Case{TextAnchor::MiddleLeft, -200}, Case{TextAnchor::MiddleCenter, -width / 2},
                          Case{TextAnchor::LowerRight, 200 - width}}) {
        label.alignment = c.alignment;
        const auto& glyphs = label.GetLayout().GetGlyphs();
        ASSERT_EQ(glyphs.size(), 2u);
        EXPECT_NEAR(glyphs[0].pen.x, c.lineStart, 1e-3f);
        EXPECT_GT(glyphs[1].pen.x, glyphs[0].pen.x);
    }
    // Bottom-aligned: the line's descent (and gap) sits on the rectangle's bottom edge.
    const Font& font = Font::Get(false);
    // The descent is negative, so subtracting it adds its depth to the line gap; the baseline lies
    // that far above the bottom edge at -100.
    const float below = static_cast<float>(font.GetLineGap() - font.GetDescent()) * font.GetScale(40);
    EXPECT_NEAR(label.GetLayout().GetGlyphs()[0].pen.y, -100 + below, 1e-3f);
}

TEST_F(TextTest, TaggedGlyphsFadeWithTheLabel) {
    Text& label = AddLabel("<color=#00ff00>a</color>b");
    label.color = Engine::Color(1, 1, 1, 0.5f);
    const auto& glyphs = label.GetLayout().GetGlyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    // The tag replaces the colour but carries no alpha of its own, so the glyph takes the label's
    // 0.5.
    EXPECT_EQ(label.GetGlyphColor(glyphs[0]), Engine::Color(0, 1, 0, 0.5f));
    EXPECT_EQ(label.GetGlyphColor(glyphs[1]), label.color);
}

TEST_F(TextTest, MalformedUtf8MeasuresWithoutCrashing) {
    Text& label = AddLabel("ok\xff\xc3");
    // 0xff is never valid in UTF-8 and 0xc3 lacks its second byte. The wider result shows that bad
    // bytes still take up room instead of being dropped.
    EXPECT_GT(label.GetPreferredWidth(), AddLabel("ok").GetPreferredWidth());
    Text& accented = AddLabel("Jos\xc3\xa9");
    // The two bytes 0xc3 0xa9 are one accented letter, so five bytes make four glyphs.
    EXPECT_EQ(accented.GetLayout().GetGlyphs().size(), 4u);
}

}  // namespace
