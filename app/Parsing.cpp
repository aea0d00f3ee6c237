#include "app/Parsing.hpp"

namespace App {

std::string Quote(std::string_view text) {
    constexpr std::size_t Longest = 40;
    if (text.size() <= Longest) return "'" + std::string(text) + "'";
    std::size_t cut = Longest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 letters
    return "'" + std::string(text.substr(0, cut)) + "...' (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace App
