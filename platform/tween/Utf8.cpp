/*
 * Counts and cuts UTF-8 text at the bytes that start a code point, without validating the
 * encoding.
 */
#include "platform/tween/Utf8.hpp"

namespace Tweening::detail {

namespace {

bool IsContinuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0u) == 0x80u;
}

}  // namespace

std::size_t CountCodePoints(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) count += IsContinuation(byte) ? 0 : 1;
    return count;
}

std::string_view CodePointPrefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsContinuation(text[i])) continue;
        // The cut falls where the next character starts: for "aéb" and count 2 that is byte 3, so
        // é keeps both its bytes.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}

}  // namespace Tweening::detail
