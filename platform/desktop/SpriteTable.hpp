#pragma once
// The procedural sprites: every sprite name the content may use maps to a shape that the interface
// shader draws from a distance function (so it stays crisp at any size), or to a picture (flags) in a
// small texture painted at start-up. Shapes are white or naturally coloured and tinted by the image's
// colour. An unknown name draws as a plain rounded rectangle in the image's colour.
//
// Names (native size in canvas units at the 1080 × 1920 reference):
//   rounded 200×200, panel 400×300 (soft drop shadow), button 360×140 (darker bottom lip), pill 240×80,
//   circle 100×100, badge 72×72 (disc with a white rim), coin 96×96, gear 96×96, play 96×96,
//   replay 96×96, star 96×96, heart 96×96, check 96×96, close 96×96, arrow 96×96, lock 96×96,
//   progress 600×48 (rounded bar), glow 256×256, shadow 200×80 (soft dark ellipse),
//   frame 200×200 (select frame with a glow), dim 100×100 (a plain rectangle, for dimmed backgrounds),
//   flag_<country> 120×80 (see Pictures.hpp).
#include <string_view>

namespace Desktop {

// The order is the shader's numbering (see UiRenderer.cpp).
enum class Shape {
    Rect,
    Rounded,
    Panel,
    Button,
    Pill,
    Circle,
    Badge,
    Coin,
    Gear,
    Play,
    Replay,
    Star,
    Heart,
    Check,
    Close,
    Arrow,
    Lock,
    Progress,
    Glow,
    Shadow,
    Frame,
    Picture,
    Glyph,
    Count
};

struct SpriteShape {
    Shape shape = Shape::Rounded;
    float cornerRadius = 24;  // canvas units, clamped to half the smaller side
    int picture = -1;         // Shape::Picture: index in the picture atlas
};

class SpriteTable {
public:
    // Registers every sprite with its native size and border (the corner radius) in UI::Sprites.
    static void RegisterAll();
    // The shape of a sprite name: an empty name is a plain rectangle, an unknown one a rounded one.
    static const SpriteShape& Find(std::string_view name);
    static const char* GetShapeName(Shape shape);
};

}  // namespace Desktop
