#pragma once
// Reading a number that a person typed (a command-line option, a word of an input script).
#include <cmath>
#include <string_view>
#include <type_traits>

#include "platform/engine/Portability.hpp"

namespace Engine {

// The whole of `text` as a T: "3abc", "2.9" for an integer, "1e99" beyond the type's range, "-1" for
// an unsigned type, "inf" and "nan" are all refused. A leading '+' or space is refused as well.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    T value{};
    const char* end = text.data() + text.size();
    const auto result = Portable::FromChars(text.data(), end, value);
    if (result.ec != std::errc() || result.ptr != end) return false;
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return false;
    }
    out = value;
    return true;
}

}  // namespace Engine
