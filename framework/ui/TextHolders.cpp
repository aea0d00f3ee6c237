/*
 * Sets text on labels and then brings the size or position of what surrounds them into line with
 * the new width. BaseText looks up its label lazily, and its SetText, tweens and width fitting
 * share that cached reference. The holders store the text first and measure or lay out afterwards,
 * since a width read earlier would belong to the old text. Typed text is driven by a count of
 * visible characters that is turned into a prefix of the marked-up source.
 */
#include "framework/ui/TextHolders.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "framework/ui/LayoutGroups.hpp"
#include "platform/tween/Tweening.hpp"
#include "platform/ui/Text.hpp"

namespace Pellum::UI {

// ---- BaseText ----

::UI::Text& BaseText::GetTextComponent() {
    if (!cachedTextComponent) {
        cachedTextComponent = GetGameObject().GetComponent<::UI::Text>();
        // Read together with the label, before FitWidth can change the size, so this stays the
        // upper limit for later fits.
        fullFontSize = cachedTextComponent->fontSize;
    }
    return *cachedTextComponent;
}

void BaseText::SetText(std::string_view text) {
    GetTextComponent().SetText(text);
    // FitWidth uses the cached label directly, so it must come after GetTextComponent has filled
    // it.
    if (maxWidth > 0) FitWidth();
}

// Widths grow with the size in proportion, so one step finds the size that fits.
void BaseText::FitWidth() {
    ::UI::Text& label = *cachedTextComponent;
    // Measuring starts from the full size again; otherwise a label shrunk for a long text would
    // stay small when a short one follows.
    label.fontSize = fullFontSize;
    const float width = label.GetPreferredWidth();
    if (width <= maxWidth) return;
    // With size 40, width 250 and maxWidth 200 this gives 32. A minFontSize of 36 would win over
    // that, and the text then stays wider than maxWidth.
    const int fitting = static_cast<int>(std::floor(static_cast<float>(fullFontSize) * maxWidth / width));
    label.fontSize = std::max(minFontSize, fitting);
}
void BaseText::SetText(int number) {
    SetText(std::to_string(number));
}

Core::Base::Tween BaseText::TweenColor(Engine::Color to, float duration) {
    ::UI::Text* label = &GetTextComponent();
    // The closures hold a bare pointer to the label, so the tween is tied to the label's lifetime.
    return Tweening::To<Engine::Color>([label] { return label->GetColor(); },
                                       [label](Engine::Color c) { label->SetColor(c); }, to, duration)
        .SetTarget(label->GetLifetime());
}

Core::Base::Tween BaseText::TweenFade(float to, float duration) {
    ::UI::Text* label = &GetTextComponent();
    return Tweening::To<float>([label] { return label->GetAlpha(); },
                               [label](float a) { label->SetAlpha(a); }, to, duration)
        .SetTarget(label->GetLifetime());
}

namespace {

// Length of the markup tag at the start of `rest` ("<b>", "</b>", "<color=...>", "</color>"), or 0
// when `rest` does not start with one: such text is typed like any other.
std::size_t TagLength(std::string_view rest) {
    if (rest.empty() || rest[0] != '<') return 0;
    const std::size_t close = rest.find('>');
    if (close == std::string_view::npos) return 0;
    // For "<color=red>x" the bracket closes at index 10, the inner part is "color=red" and the
    // result is 11.
    const std::string_view inner = rest.substr(1, close - 1);
    const bool known = inner == "b" || inner == "/b" || inner == "/color" || inner.starts_with("color=");
    return known ? close + 1 : 0;
}

// In UTF-8 the bytes after a character's first have the form 10xxxxxx; skipping them keeps a
// multi-byte character in one piece and counts it once.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The start of `source` that shows `visible` characters, with every tag met on the way kept whole.
std::string_view VisiblePrefix(std::string_view source, int visible) {
    std::size_t i = 0;
    int shown = 0;
    while (i < source.size()) {
        if (const std::size_t tag = TagLength(source.substr(i))) {
            i += tag;
            continue;
        }
        // Tested after the tag check, so tags right behind the last visible character are still
        // taken. "<b>Hi</b>" gives "<b>" for 0, "<b>H" for 1 and the whole string for 2.
        if (shown == visible) break;
        ++shown;
        ++i;
        while (i < source.size() && IsContinuationByte(source[i])) ++i;
    }
    return source.substr(0, i);
}

// Must step through the text by the same rules as VisiblePrefix, or the tween's end value would
// not reveal exactly the whole text.
int CountVisible(std::string_view source) {
    int count = 0;
    for (std::size_t i = 0; i < source.size();) {
        if (const std::size_t tag = TagLength(source.substr(i))) {
            i += tag;
            continue;
        }
        ++count;
        ++i;
        while (i < source.size() && IsContinuationByte(source[i])) ++i;
    }
    return count;
}

}  // namespace

// Markup never shows half-typed: tags arrive whole, ahead of the character they style.
Core::Base::Tween BaseText::TweenText(std::string_view to, float duration) {
    struct Typing {
        std::string source;
        float typed = 0;
    };
    ::UI::Text* label = &GetTextComponent();
    // Both closures share this state, and it owns a copy of the text because the view passed in
    // may not outlive the call.
    auto typing = std::make_shared<Typing>(Typing{std::string(to)});
    return Tweening::To<float>([typing] { return typing->typed; },
                               [typing, label](float typed) {
                                   typing->typed = typed;
                                   // The cast truncates, so a character appears only once its
                                   // count is fully reached: 2.9 still shows two.
                                   label->SetText(VisiblePrefix(typing->source, static_cast<int>(typed)));
                               },
                               static_cast<float>(CountVisible(to)), duration)
        .SetTarget(label->GetLifetime());
}

// ---- ResizableTextHolder ----

void ResizableTextHolder::SetText(std::string_view value) {
    text->SetText(value);
    Resize();
}

void ResizableTextHolder::Resize() {
    SetRectWidth(text->GetPreferredWidth() + additionalSize);
}

// ---- ResizableTextHolder2 ----

void ResizableTextHolder2::SetText(std::string_view value) {
    text->SetText(value);
    layoutGroup->UpdateLayout();
}

// ---- TextWithImage ----

void TextWithImage::SetText(std::string_view value) {
    // The text reference is empty until the sides have been worked out, so this comes first.
    TrySetupReferences();
    text->SetText(value);
    CenterText();
}

BaseText* TextWithImage::GetText() {
    return text.Get();
}

void TextWithImage::TrySetupReferences() {
    if (text) return;
    // The left side is tried first, so if both components are labels, the left one is the text and
    // the right one takes the image's place.
    if (auto* leftText = dynamic_cast<BaseText*>(leftComponent.Get())) {
        text = leftText;
        image = rightComponent;
        isTextAtLeft = true;
    } else {
        isTextAtLeft = false;
        image = leftComponent;
        text = dynamic_cast<BaseText*>(rightComponent.Get());
    }
}

void TextWithImage::CenterText() {
    const float t = text->GetPreferredWidth();
    const float m = image->GetRectWidth();
    // Half of the combined width, so the pair spans -half to +half. With t = 60, a distance of 10
    // and m = 30 it is 50: a text at the left is centred at -20 and the image at 35, covering -50
    // to 10 and 20 to 50.
    const float half = (t + distanceBetween + m) / 2;
    if (isTextAtLeft) {
        const float textX = t / 2 - half;
        text->SetAnchoredPositionX(textX);
        image->SetAnchoredPositionX(textX + t / 2 + distanceBetween + m / 2);
    } else {
        const float imageX = m / 2 - half;
        image->SetAnchoredPositionX(imageX);
        text->SetAnchoredPositionX(imageX + m / 2 + distanceBetween + t / 2);
    }
}

}  // namespace Pellum::UI
