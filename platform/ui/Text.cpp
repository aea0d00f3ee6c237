/*
 * Caches two layouts of one label, unwrapped for the preferred width and wrapped for height and
 * drawing. Each is rebuilt only when its key differs; the key holds a version number in place of
 * the text.
 */
#include "platform/ui/Text.hpp"

namespace UI {

void Text::SetText(std::string_view value) {
    // Setting the same text again keeps both caches valid.
    if (value == text) return;
    text.assign(value);
    ++textVersion;
}

float Text::GetPreferredWidth() const {
    const LayoutKey key{textVersion, GetSettings(), 0};
    if (!(key == unwrappedKey)) {
        unwrapped.Build(text, key.settings, 0);
        unwrappedKey = key;
    }
    return unwrapped.GetWidth();
}

float Text::GetWrapWidth() const {
    return horizontalOverflow == HorizontalWrapMode::Wrap ? GetRectTransform().GetSize().x : 0;
}

const TextLayout& Text::GetWrappedLayout() const {
    const LayoutKey key{textVersion, GetSettings(), GetWrapWidth()};
    if (!(key == wrappedKey)) {
        wrapped.Build(text, key.settings, key.wrapWidth);
        wrappedKey = key;
        placed = false;
    }
    return wrapped;
}

float Text::GetPreferredHeight() const {
    return GetWrappedLayout().GetHeight();
}

const TextLayout& Text::GetLayout() const {
    // Must come first: a rebuild clears placed, which forces the placement below even if the
    // rectangle is unchanged.
    GetWrappedLayout();
    const Rect rect = GetRectTransform().GetRect();
    if (!placed || !(rect == placedRect) || alignment != placedAlignment) {
        wrapped.Place(rect, alignment);
        placedRect = rect;
        placedAlignment = alignment;
        placed = true;
    }
    return wrapped;
}

Engine::Color Text::GetGlyphColor(const PlacedGlyph& glyph) const {
    if (!glyph.hasColor) return color;
    // A tag alpha of 0.5 on a label with alpha 0.5 gives 0.25.
    return Engine::Color(glyph.color.r, glyph.color.g, glyph.color.b, glyph.color.a * color.a);
}

}  // namespace UI
