#include "app/Parsing.hpp"

namespace App {

namespace {

// Bytes a terminal or a C string would not show as they are: control bytes, NUL among them.
void AppendShown(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            out += c;
        } else {
            out += "\\x";
            out += Hex[byte >> 4];
            out += Hex[byte & 0xf];
        }
    }
}

}  // namespace

std::string Quote(std::string_view text) {
    constexpr std::size_t Longest = 40;
    std::string quoted = "'";
    if (text.size() <= Longest) {
        AppendShown(quoted, text);
        return quoted + "'";
    }
    std::size_t cut = Longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 letters
    AppendShown(quoted, text.substr(0, cut));
    return quoted + "...' (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace App
