#pragma once
// Pictures that are easier to paint than to describe with a distance function: the flags. They are
// painted once at start-up (supersampled) into one RGBA atlas, cells of 3 : 2.
//
// Flags (sprite "flag_<name>"): argentina, austria, belgium, brazil, canada, china, denmark, finland,
// france, germany, greece, india, indonesia, ireland, italy, japan, mexico, netherlands, nigeria,
// norway, poland, portugal, russia, south_korea, spain, sweden, switzerland, thailand, turkey,
// uk, ukraine, usa, vietnam.
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/Math.hpp"

namespace Gl {

class Pictures {
public:
    static constexpr int CellWidth = 96;
    static constexpr int CellHeight = 64;
    static constexpr int AtlasWidth = 1024;
    static constexpr int AtlasHeight = 512;

    // The flag names, in picture order (picture i is flag i).
    static std::span<const std::string_view> GetFlagNames();
    // Paints every picture into `rgba` (AtlasWidth × AtlasHeight, rows top to bottom).
    static void Paint(std::vector<unsigned char>& rgba);
    // The picture's cell in the atlas as (u0, v0, u1, v1); v0 is its top row.
    static Engine::Vec4 GetUvRect(int picture);
};

}  // namespace Gl
