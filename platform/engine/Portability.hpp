#pragma once
// The C++20 library pieces the browser build's standard library (libc++ 14) lacks, in one place, so the
// same sources build with libstdc++ and libc++. Each shim uses the standard facility where it exists.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

#if __has_include(<coroutine>)
#include <coroutine>
#else
// clang 14 accepts the experimental header's types for co_await once they are visible in std.
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif

#if defined(__cpp_lib_bit_cast)
#include <bit>
#endif

// Static objects whose constructors are constant only where std::vector's are.
#if defined(__cpp_lib_constexpr_vector)
#define VOSSARY_CONSTINIT constinit
#else
#define VOSSARY_CONSTINIT
#endif

namespace Engine::Portable {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

// std::to_chars for every arithmetic type, shortest round-trip form for floating point.
template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value);
#else
    if constexpr (std::is_floating_point_v<T>) {
        // The fewest significant digits that read back as the same value.
        for (int digits = 1;; ++digits) {
            const int length =
                std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g", digits, double(value));
            if (length < 0 || length >= last - first) return {last, std::errc::value_too_large};
            if (digits >= 17 || static_cast<T>(std::strtod(first, nullptr)) == value)
                return {first + length, {}};
        }
    } else {
        return std::to_chars(first, last, value);
    }
#endif
}

// std::to_chars in fixed notation with a given number of decimals.
template <class T>
std::to_chars_result ToCharsFixed(char* first, char* last, T value, int decimals) {
#if defined(__cpp_lib_to_chars)
    return std::to_chars(first, last, value, std::chars_format::fixed, decimals);
#else
    const int length =
        std::snprintf(first, static_cast<std::size_t>(last - first), "%.*f", decimals, double(value));
    if (length < 0 || length >= last - first) return {last, std::errc::value_too_large};
    return {first + length, {}};
#endif
}

// std::from_chars for every arithmetic type (floating point in the general format).
template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
#if defined(__cpp_lib_to_chars)
    return std::from_chars(first, last, value);
#else
    if constexpr (std::is_floating_point_v<T>) {
        // strtod skips leading spaces and takes a sign, hex and "inf"; from_chars takes none of them.
        const std::string text(first, last);
        const bool plain = !text.empty() &&
                           (text[0] == '-' || text[0] == '.' || (text[0] >= '0' && text[0] <= '9')) &&
                           text.find_first_of("xXnN") == std::string::npos;
        char* end = nullptr;
        errno = 0;
        const double parsed = plain ? std::strtod(text.c_str(), &end) : 0.0;
        if (!plain || end == text.c_str()) return {first, std::errc::invalid_argument};
        const std::from_chars_result read{first + (end - text.c_str()), {}};
        // Beyond the type either way ("1e999", "1e-999") is out of range, as from_chars has it.
        const bool outside = (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) ||
                             std::isinf(static_cast<T>(parsed)) ||
                             (parsed != 0 && static_cast<T>(parsed) == 0);
        if (outside) return {read.ptr, std::errc::result_out_of_range};
        value = static_cast<T>(parsed);
        return read;
    } else {
        return std::from_chars(first, last, value);
    }
#endif
}

}  // namespace Engine::Portable
