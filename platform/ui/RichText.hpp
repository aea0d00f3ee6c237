#pragma once
// Rich-text markup of labels: <b>…</b>, <color=#RRGGBB>…</color>, <color=#RRGGBBAA>…</color> and
// <color=name>…</color> with the usual colour names. A tag that is not understood, or a closing tag
// without its opening one, stays in the text as written; an unclosed tag runs to the end.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"

namespace UI {

struct TextRun {
    std::string_view text;  // a view into the parsed source
    bool bold = false;
    bool hasColor = false;
    Engine::Color color{1, 1, 1, 1};
};

class RichText {
public:
    // Splits `source` into runs of visible text with their style (cleared first).
    static void Parse(std::string_view source, std::vector<TextRun>& out);
    // The visible text, tags removed.
    static std::string Strip(std::string_view source);
    // A colour written as "#RRGGBB", "#RRGGBBAA" or a name; false when it is neither.
    static bool ParseColor(std::string_view value, Engine::Color& out);
};

}  // namespace UI
