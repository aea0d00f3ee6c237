#pragma once
// Internal: typed text shows whole characters, never half of a multi-byte one.
#include <cstddef>
#include <string_view>

namespace Tweening::detail {

std::size_t CountCodePoints(std::string_view text);
// The first `count` code points of `text`.
std::string_view CodePointPrefix(std::string_view text, std::size_t count);

}  // namespace Tweening::detail
