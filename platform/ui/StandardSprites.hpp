#pragma once
// The sprites the content may name, with the native size (canvas units at the 1080 × 1920 reference)
// and the nine-slice border of each. Layouts that size images by their sprites depend on these, so
// headless runs and the desktop register the same table; how each one looks is the front end's
// business (Desktop::SpriteTable).
//
//   rounded 200×200, panel 400×300 (soft drop shadow), button 360×140 (darker bottom lip), pill 240×80,
//   circle 100×100, badge 72×72 (disc with a white rim), coin 96×96, gear 96×96, play 96×96,
//   replay 96×96, star 96×96, heart 96×96, check 96×96, close 96×96, arrow 96×96, lock 96×96,
//   progress 600×48 (rounded bar), glow 256×256, shadow 200×80 (soft dark ellipse),
//   frame 200×200 (select frame with a glow), dim 100×100 (a plain rectangle, for dimmed backgrounds),
//   flag_<country> 120×80 for argentina, austria, belgium, brazil, canada, china, denmark, finland,
//   france, germany, greece, india, indonesia, ireland, italy, japan, mexico, netherlands, nigeria,
//   norway, poland, portugal, russia, south_korea, spain, sweden, switzerland, thailand, turkey, uk,
//   ukraine, usa, vietnam.
#include <span>
#include <string_view>

#include "platform/engine/Math.hpp"

namespace UI {

struct StandardSprite {
    std::string_view name;
    Engine::Vec2 size;
    float border;  // the same inset on every side: the drawn shape's corner radius
};

// Every standard sprite, flags last.
std::span<const StandardSprite> GetStandardSprites();
// Registers every standard sprite with UI::Sprites (again, harmlessly, when called twice).
void RegisterStandardSprites();

}  // namespace UI
