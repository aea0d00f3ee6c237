#pragma once
// Splits a line of comma-separated values.
#include <string>
#include <string_view>
#include <vector>

namespace Pellum::Utils {

class CSVParser {
public:
    CSVParser() = delete;

    // The text split at every comma followed by an even number of double quotes up to its end, that
    // is at every comma outside quotes. Quotes stay in the fields; empty fields are kept.
    static std::vector<std::string> Parse(std::string_view text);
};

}  // namespace Pellum::Utils
