#include "framework/utils/CSVParser.hpp"

#include <algorithm>

namespace Pellum::Utils {

std::vector<std::string> CSVParser::Parse(std::string_view text) {
    // Walk from the end so that the quotes after each comma are already counted.
    std::size_t quotesAfter = 0;
    std::size_t fieldEnd = text.size();
    std::vector<std::string> fields;
    for (std::size_t i = text.size(); i-- > 0;) {
        if (text[i] == '"') {
            ++quotesAfter;
        } else if (text[i] == ',' && quotesAfter % 2 == 0) {
            fields.emplace_back(text.substr(i + 1, fieldEnd - i - 1));
            fieldEnd = i;
        }
    }
    fields.emplace_back(text.substr(0, fieldEnd));
    std::reverse(fields.begin(), fields.end());
    return fields;
}

}  // namespace Pellum::Utils
