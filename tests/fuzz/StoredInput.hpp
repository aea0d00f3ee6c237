#pragma once
// Turns a fuzzer's bytes into stored values: one value a line, "key=value", where a value of the
// form "i:N" is stored as an integer, "f:X" as a float and anything else as text. Lines without
// "=" are skipped. Integers and floats beyond their kind's range are clamped, the way no reader
// would see them anyway.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "platform/engine/Preferences.hpp"

namespace Fuzz {

inline void StoreLine(Engine::Preferences& store, std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return;
    const std::string key(line.substr(0, equals));
    const std::string value(line.substr(equals + 1));
    if (value.starts_with("i:")) {
        const long long number = std::strtoll(value.c_str() + 2, nullptr, 10);
        const long long clamped = std::max<long long>(
            std::min<long long>(number, std::numeric_limits<int>::max()), std::numeric_limits<int>::min());
        store.SetInt(key, static_cast<int>(clamped));
    } else if (value.starts_with("f:")) {
        const double number = std::strtod(value.c_str() + 2, nullptr);
        const double limit = std::numeric_limits<float>::max();
        store.SetFloat(
            key, std::isnan(number) ? 0.0f : static_cast<float>(std::max(-limit, std::min(number, limit))));
    } else {
        store.SetString(key, value);
    }
}

inline void StoreAll(Engine::Preferences& store, const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        StoreLine(store, text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace Fuzz
