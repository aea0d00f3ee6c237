#pragma once
// A label. Its preferred sizes come from the real glyph metrics of DejaVu Sans (regular or bold) and
// are cached until the text, the type settings or (for wrapped height) the rectangle's width change;
// rich-text tags take no room. The front end draws the glyphs of GetLayout().
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "platform/ui/TextLayout.hpp"

namespace UI {

class Text : public Graphic, public ILayoutElement {
public:
    int fontSize = 14;
    bool bold = false;
    bool richText = true;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wrap breaks lines at the rectangle's width; the preferred width never wraps.
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);

    float GetMinWidth() const override { return 0; }
    // The widest line, unwrapped.
    float GetPreferredWidth() const override;
    float GetMinHeight() const override { return 0; }
    // All lines, wrapped at the rectangle's width when wrapping.
    float GetPreferredHeight() const override;

    // Lines and glyphs placed in the rectangle's local space by the alignment.
    const TextLayout& GetLayout() const;
    // A glyph's colour: its colour tag's, faded with the label's alpha, or else the label's colour.
    Engine::Color GetGlyphColor(const PlacedGlyph& glyph) const;

private:
    struct LayoutKey {
        std::uint64_t textVersion = 0;
        TextSettings settings;
        float wrapWidth = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    TextSettings GetSettings() const { return {fontSize, bold, richText, lineSpacing}; }
    float GetWrapWidth() const;
    const TextLayout& GetWrappedLayout() const;

    std::string text;
    std::uint64_t textVersion = 1;
    mutable TextLayout unwrapped;
    mutable LayoutKey unwrappedKey;
    mutable TextLayout wrapped;
    mutable LayoutKey wrappedKey;
    mutable Rect placedRect;
    mutable TextAnchor placedAlignment = TextAnchor::UpperLeft;
    mutable bool placed = false;
};

}  // namespace UI
