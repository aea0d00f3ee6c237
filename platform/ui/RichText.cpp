/*
 * Splits label markup into runs of visible text, each with the bold flag and colour in force where
 * it stands. Parse scans the source and offers the inside of each bracketed piece to StyleState,
 * which either changes its style or refuses the piece, leaving it as text. StyleState calls back
 * before it changes anything, so the pending text is emitted with the old style. Runs are views
 * into the source, which must outlive them.
 */
#include "platform/ui/RichText.hpp"

#include <array>
#include <cctype>

namespace UI {
namespace {

struct NamedColor {
    std::string_view name;
    unsigned rgba;
};

// Names are matched exactly and in lower case, so "Red" is not found. Values are packed as
// 0xRRGGBBAA, the layout FromRgba unpacks.
constexpr std::array<NamedColor, 22> ColorNames = {{
    {"aqua", 0x00ffffff},   {"black", 0x000000ff},     {"blue", 0x0000ffff},    {"brown", 0xa52a2aff},
    {"cyan", 0x00ffffff},   {"darkblue", 0x0000a0ff},  {"fuchsia", 0xff00ffff}, {"green", 0x008000ff},
    {"grey", 0x808080ff},   {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},    {"magenta", 0xff00ffff},
    {"maroon", 0x800000ff}, {"navy", 0x000080ff},      {"olive", 0x808000ff},   {"orange", 0xffa500ff},
    {"purple", 0x800080ff}, {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},  {"teal", 0x008080ff},
    {"white", 0xffffffff},  {"yellow", 0xffff00ff},
}};

Engine::Color FromRgba(unsigned rgba) {
    return Engine::Color(static_cast<float>((rgba >> 24) & 0xff), static_cast<float>((rgba >> 16) & 0xff),
                         static_cast<float>((rgba >> 8) & 0xff), static_cast<float>(rgba & 0xff)) /
           255.0f;
}

// Takes any number of digits, but only 8 fit in the 32 bits FromRgba reads; ParseColor checks the
// length first and passes 6 or 8. On failure out may hold a partial value.
bool ParseHex(std::string_view digits, unsigned& out) {
    out = 0;
    for (char c : digits) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
        const int value = std::isdigit(static_cast<unsigned char>(c))
                              ? c - '0'
                              : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
        out = out * 16 + static_cast<unsigned>(value);
    }
    return true;
}

// Style in force while parsing: bold nesting and the stack of open colours.
class StyleState {
public:
    void Apply(TextRun& run) const {
        run.bold = boldDepth > 0;
        run.hasColor = !colors.empty();
        if (run.hasColor) run.color = colors.back();
    }
    // Acts on a tag's inside ("b", "/color", "color=red"), calling beforeChange first; false when it is
    // not a tag we act on (then nothing changes).
    template <class BeforeChange>
    bool Take(std::string_view tag, BeforeChange&& beforeChange) {
        constexpr std::string_view ColorTag = "color=";
        Engine::Color color;
        // The colour is parsed inside the condition of its branch, so a bad colour falls through
        // to the refusal with the style untouched.
        if (tag == "b") {
            beforeChange();
            ++boldDepth;
        } else if (tag == "/b" && boldDepth > 0) {
            beforeChange();
            --boldDepth;
        } else if (tag == "/color" && !colors.empty()) {
            beforeChange();
            colors.pop_back();
        } else if (tag.starts_with(ColorTag) && RichText::ParseColor(tag.substr(ColorTag.size()), color)) {
            beforeChange();
            colors.push_back(color);
        } else {
            return false;
        }
        return true;
    }

private:
    int boldDepth = 0;
    std::vector<Engine::Color> colors;
};

}  // namespace

bool RichText::ParseColor(std::string_view value, Engine::Color& out) {
    unsigned rgba = 0;
    if (value.size() == 7 && value[0] == '#' && ParseHex(value.substr(1), rgba)) {
        // Six digits carry no alpha, so they move up one byte and alpha becomes opaque: "#ff8000"
        // gives 0xff8000 and then 0xff8000ff.
        out = FromRgba(rgba << 8 | 0xff);
        return true;
    }
    if (value.size() == 9 && value[0] == '#' && ParseHex(value.substr(1), rgba)) {
        out = FromRgba(rgba);
        return true;
    }
    for (const NamedColor& named : ColorNames) {
        if (named.name == value) {
            out = FromRgba(named.rgba);
            return true;
        }
    }
    return false;
}

void RichText::Parse(std::string_view source, std::vector<TextRun>& out) {
    out.clear();
    StyleState style;
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        // Adjacent tags, or a tag at the very start or end, leave no text between them and so
        // produce no empty run.
        if (end <= runStart) return;
        TextRun& run = out.emplace_back();
        run.text = source.substr(runStart, end - runStart);
        style.Apply(run);
    };
    std::size_t at = 0;
    while (at < source.size()) {
        const std::size_t close = source[at] == '<' ? source.find('>', at) : std::string_view::npos;
        if (close == std::string_view::npos) {
            ++at;
            continue;
        }
        const std::string_view tag = source.substr(at + 1, close - at - 1);
        // The text before the tag keeps the style in force before it.
        if (!style.Take(tag, [&] { flush(at); })) {
            // Steps over the bracket alone, not the whole piece, because a real tag may begin
            // inside it: in "<<b>x" the first bracket stays as text and the second opens bold.
            ++at;
            continue;
        }
        at = close + 1;
        runStart = at;
    }
    flush(source.size());
}

std::string RichText::Strip(std::string_view source) {
    // The runs point into source, so their text is copied into the result.
    std::vector<TextRun> runs;
    Parse(source, runs);
    std::string visible;
    for (const TextRun& run : runs) visible += run.text;
    return visible;
}

}  // namespace UI
