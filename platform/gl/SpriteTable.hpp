#pragma once
// The procedural sprites: every standard sprite name (platform/ui/StandardSprites.hpp, which also
// gives their native sizes) maps to a shape that the interface shader draws from a distance function
// (so it stays crisp at any size), or to a picture (flags) in a small texture painted at start-up.
// Shapes are white or naturally coloured and tinted by the image's colour. An unknown name draws as a
// plain rounded rectangle in the image's colour.
#include <string_view>

namespace Gl {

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
    // The shape of a sprite name: an empty name is a plain rectangle, an unknown one a rounded one.
    static const SpriteShape& Find(std::string_view name);
    // The name has a drawing of its own (not the fallback).
    static bool IsDrawn(std::string_view name);
    static const char* GetShapeName(Shape shape);
};

}  // namespace Gl
