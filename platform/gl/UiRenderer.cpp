/*
 * Turns the interface's graphics and the overlay's labels into one list of quads and draws them
 * with shaders that work out each shape's edge from distances. Prepare rebuilds the quads on the
 * CPU and tells whether the picture changed; Submit uploads and draws what the last Prepare left,
 * so it has to come after one. Every quad goes through AddQuad, which also groups neighbours into
 * runs that share a program. On a software renderer the shapes are split over several small
 * programs, elsewhere one program draws them all. The shader text, MarginOf, SetFill and AddQuad
 * agree on the same numbers, so a change in one usually needs a change in another.
 */
#include "platform/gl/UiRenderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <string>

#include "platform/gl/Gl.hpp"
#include "platform/gl/Pictures.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprites.hpp"
#include "platform/ui/Text.hpp"

namespace Gl {
namespace {

using Engine::Vec2;
using Engine::Vec4;
constexpr float Pi = std::numbers::pi_v<float>;

// Positions arrive in pixels from the bottom-left corner: on a screen 800 wide, x 0 becomes -1,
// 400 becomes 0 and 800 becomes 1. The locations are repeated as plain numbers in the
// constructor's FloatAttribute calls and have to match them.
constexpr const char* VertexShader = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_local;
layout(location = 2) in vec2 a_half;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_shape;
layout(location = 5) in vec2 a_uv;
layout(location = 6) in vec4 a_fill;
layout(location = 7) in vec2 a_fillPivot;
uniform vec2 u_screen;
out vec2 v_local;
flat out vec2 v_half;
out vec4 v_color;
flat out vec4 v_shape;
out vec2 v_uv;
flat out vec4 v_fill;
flat out vec2 v_fillPivot;
void main() {
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
    v_local = a_local;
    v_half = a_half;
    v_color = a_color;
    v_shape = a_shape;
    v_uv = a_uv;
    v_fill = a_fill;
    v_fillPivot = a_fillPivot;
}
)";

// Distance functions after Inigo Quilez's 2-D catalogue. Distances are in rectangle units; `px` is
// the size of a pixel in those units, for one pixel of anti-aliasing at any scale.
constexpr const char* FragmentShader = R"(
in vec2 v_local;
flat in vec2 v_half;
in vec4 v_color;
flat in vec4 v_shape;
in vec2 v_uv;
flat in vec4 v_fill;
flat in vec2 v_fillPivot;
uniform sampler2D u_glyphs;
uniform sampler2D u_pictures;
out vec4 o_color;

float px;

float Cover(float d) { return clamp(0.5 - d / px, 0.0, 1.0); }
// For distance estimates that stretch (gear teeth, heart): one pixel measured on the estimate itself.
float CoverEstimate(float d) { return clamp(0.5 - d / max(fwidth(d), 1e-4), 0.0, 1.0); }
float Soft(float d, float blur) { return 1.0 - smoothstep(-blur, blur, d); }
vec4 Paint(vec3 rgb, float a) { return vec4(rgb * a, a); }
vec4 Over(vec4 top, vec4 bottom) { return top + bottom * (1.0 - top.a); }

float RoundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Segment(vec2 p, vec2 a, vec2 b) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h);
}
float Triangle(vec2 p, vec2 p0, vec2 p1, vec2 p2) {
    vec2 e0 = p1 - p0, e1 = p2 - p1, e2 = p0 - p2;
    vec2 v0 = p - p0, v1 = p - p1, v2 = p - p2;
    vec2 pq0 = v0 - e0 * clamp(dot(v0, e0) / dot(e0, e0), 0.0, 1.0);
    vec2 pq1 = v1 - e1 * clamp(dot(v1, e1) / dot(e1, e1), 0.0, 1.0);
    vec2 pq2 = v2 - e2 * clamp(dot(v2, e2) / dot(e2, e2), 0.0, 1.0);
    float s = sign(e0.x * e2.y - e0.y * e2.x);
    vec2 d = min(min(vec2(dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                     vec2(dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                 vec2(dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
    return -sqrt(d.x) * sign(d.y);
}
float Star5(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-k1.x, k1.y);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Heart(vec2 p) {
    p.x = abs(p.x);
    if (p.y + p.x > 1.0) return length(p - vec2(0.25, 0.75)) - 0.35355339;
    vec2 a = p - vec2(0.0, 1.0);
    vec2 b = p - 0.5 * max(p.x + p.y, 0.0);
    return sqrt(min(dot(a, a), dot(b, b))) * sign(p.x - p.y);
}

vec4 Shape(int kind, vec2 p, vec2 h, float r, vec3 c) {
    float R = min(h.x, h.y);
    if (kind == SHAPE_Rect) return Paint(c, 1.0);
    if (kind == SHAPE_Rounded) return Paint(c, Cover(RoundBox(p, h, r)));
    if (kind == SHAPE_Pill) return Paint(c, Cover(RoundBox(p, h, R)));
    if (kind == SHAPE_Circle) return Paint(c, Cover(length(p) - R));
#ifdef ONLY_SOLID
    return vec4(0.0);
#else
    if (kind == SHAPE_Panel) {
        float shadow = Soft(RoundBox(p + vec2(0.0, 0.3 * r), h, r), 0.5 * r) * 0.22;
        return Over(Paint(c, Cover(RoundBox(p, h, r))), vec4(0.0, 0.0, 0.0, shadow));
    }
    if (kind == SHAPE_Button) {
        float lip = min(h.y * 0.16, r);
        vec2 faceHalf = h - vec2(0.0, lip * 0.5);
        float face = RoundBox(p - vec2(0.0, lip * 0.5), faceHalf, min(r, min(faceHalf.x, faceHalf.y)));
        vec3 top = mix(c, vec3(1.0), 0.16 * smoothstep(-0.2 * h.y, h.y, p.y));
        vec4 body = Over(Paint(top, Cover(face)), Paint(c * 0.72, Cover(RoundBox(p, h, r))));
        float shadow = Soft(RoundBox(p + vec2(0.0, lip * 0.6), h, r), lip * 0.8) * 0.2;
        return Over(body, vec4(0.0, 0.0, 0.0, shadow));
    }
    if (kind == SHAPE_Progress) {
        vec3 shade = mix(c * 0.9, mix(c, vec3(1.0), 0.2), smoothstep(-h.y, h.y, p.y));
        return Paint(shade, Cover(RoundBox(p, h, R)));
    }
    if (kind == SHAPE_Badge) {
        float d = length(p);
        vec4 disc = Over(Paint(c, Cover(d - R * 0.78)), Paint(vec3(1.0), Cover(d - R)));
        return Over(disc, vec4(0.0, 0.0, 0.0, Soft(length(p + vec2(0.0, R * 0.1)) - R, R * 0.1) * 0.25));
    }
    if (kind == SHAPE_Coin) {
        float d = length(p);
        vec2 n = p / R;
        float light = smoothstep(-0.6, 0.9, dot(n, vec2(-0.55, 0.83)));
        vec3 face = mix(vec3(1.0, 0.74, 0.16), vec3(1.0, 0.9, 0.45), light);
        vec4 coin = Paint(vec3(0.72, 0.42, 0.07), Cover(d - R));
        coin = Over(Paint(vec3(0.95, 0.62, 0.12), Cover(d - R * 0.9)), coin);
        coin = Over(Paint(face, Cover(d - R * 0.74)), coin);
        coin = Over(Paint(vec3(0.88, 0.56, 0.1), Cover(abs(d - R * 0.52) - R * 0.05)), coin);
        float shine = Cover(abs(d - R * 0.82) - R * 0.035) * smoothstep(0.3, 0.95, dot(normalize(p + 1e-5), vec2(-0.55, 0.83)));
        return Over(Paint(vec3(1.0, 0.97, 0.8), shine * 0.9), coin) * vec4(c, 1.0);
    }
    if (kind == SHAPE_Gear) {
        float teeth = smoothstep(-0.35, 0.35, cos(atan(p.y, p.x) * 8.0));
        float d = max(length(p) - R * (0.74 + 0.22 * teeth), -(length(p) - R * 0.3));
        return Paint(c, CoverEstimate(d));
    }
    if (kind == SHAPE_Play) {
        vec2 q = p - vec2(0.06 * R, 0.0);
        return Paint(c, Cover(Triangle(q, vec2(-0.4, 0.52) * R, vec2(0.55, 0.0) * R, vec2(-0.4, -0.52) * R) - 0.08 * R));
    }
    if (kind == SHAPE_Replay) {
        float ring = abs(length(p) - R * 0.58) - R * 0.13;
        vec2 gapStart = vec2(0.94, 0.34), gapEnd = vec2(0.17, 0.98);
        float wedge = min(gapStart.x * p.y - gapStart.y * p.x, p.x * gapEnd.y - p.y * gapEnd.x);
        ring = max(ring, wedge);
        vec2 tangent = vec2(gapEnd.y, -gapEnd.x);
        vec2 base = gapEnd * R * 0.58;
        float head = Triangle(p, base + gapEnd * R * 0.3, base + tangent * R * 0.34, base - gapEnd * R * 0.3);
        return Paint(c, Cover(min(ring, head - 0.02 * R)));
    }
    if (kind == SHAPE_Star) return Paint(c, Cover(Star5(p - vec2(0.0, 0.04 * R), R * 0.92, 0.5) - 0.05 * R));
    if (kind == SHAPE_Heart) return Paint(c, CoverEstimate(Heart(p / R * 0.62 + vec2(0.0, 0.55))));
    if (kind == SHAPE_Check) {
        float d = min(Segment(p, vec2(-0.5, 0.02) * R, vec2(-0.14, -0.36) * R),
                      Segment(p, vec2(-0.14, -0.36) * R, vec2(0.55, 0.42) * R));
        return Paint(c, Cover(d - 0.13 * R));
    }
    if (kind == SHAPE_Close) {
        float d = min(Segment(p, vec2(-0.42) * R, vec2(0.42) * R), Segment(p, vec2(-0.42, 0.42) * R, vec2(0.42, -0.42) * R));
        return Paint(c, Cover(d - 0.13 * R));
    }
    if (kind == SHAPE_Arrow) {
        float d = min(Segment(p, vec2(-0.55, 0.0) * R, vec2(0.1, 0.0) * R) - 0.13 * R,
                      Triangle(p, vec2(0.0, 0.45) * R, vec2(0.6, 0.0) * R, vec2(0.0, -0.45) * R) - 0.04 * R);
        return Paint(c, Cover(d));
    }
    if (kind == SHAPE_Lock) {
        float body = RoundBox(p - vec2(0.0, -0.28 * R), vec2(0.56, 0.42) * R, 0.14 * R);
        vec2 q = vec2(p.x, max(p.y - 0.18 * R, 0.0));
        float shackle = p.y > -0.2 * R ? abs(length(q) - 0.33 * R) - 0.09 * R : 1e5;
        float hole = min(length(p - vec2(0.0, -0.22 * R)) - 0.1 * R, Segment(p, vec2(0.0, -0.22) * R, vec2(0.0, -0.45) * R) - 0.04 * R);
        return Paint(c, Cover(max(min(body, shackle), -hole)));
    }
    if (kind == SHAPE_Glow) return Paint(c, pow(clamp(1.0 - length(p / h), 0.0, 1.0), 1.6));
    if (kind == SHAPE_Shadow) return vec4(0.0, 0.0, 0.0, (1.0 - smoothstep(0.25, 1.0, length(p / h))) * 0.5);
    if (kind == SHAPE_Frame) {
        float t = R * 0.08;
        float edge = RoundBox(p, h, r);
        float ring = abs(RoundBox(p, h - t * 0.5, max(r - t * 0.5, 0.0))) - t * 0.5;
        float glow = (1.0 - smoothstep(-t, t * 2.5, edge)) * 0.45;
        return Over(Paint(c, Cover(ring)), Paint(c, glow));
    }
    if (kind == SHAPE_Picture) {
        float d = RoundBox(p, h, r);
        vec3 picture = texture(u_pictures, v_uv).rgb * c;
        picture = mix(picture * 0.78, picture, Cover(d + px * 1.5));  // a fine darker rim
        return Paint(picture, Cover(d));
    }
#endif
#ifndef ONLY_SOLID
    // SHAPE_Glyph: coverage in red, the grown outline in green.
    vec2 g = texture(u_glyphs, v_uv).rg;
    return Over(Paint(c, g.r), Paint(vec3(0.12, 0.12, 0.2), g.g * v_shape.z));
#endif
}

float FillMask(vec2 p, vec2 h) {
#if defined(ONLY_SOLID) || defined(ONE_SHAPE)
    return 1.0;
#endif
    if (v_fill.x < 0.5) return 1.0;
    vec2 uv = p / (2.0 * h) + 0.5;
    vec2 d = uv - v_fillPivot;
    if (v_fill.x < 1.5) {
        float extent = dot(abs(v_fill.zw), 2.0 * h);
        return clamp((v_fill.y - dot(d, v_fill.zw)) * extent / px + 0.5, 0.0, 1.0);
    }
    if (v_fill.y >= 0.9999) return 1.0;
    vec2 local = d * 2.0 * h;
    float turn = mod((atan(local.y, local.x) - v_fill.z) * sign(v_fill.w), 6.28318531);
    float sweep = abs(v_fill.w);
    return clamp((v_fill.y * sweep - turn) * length(local) / px + 0.5, 0.0, 1.0);
}

void main() {
    px = max(length(fwidth(v_local)) * 0.70710678, 1e-4);
#ifdef ONE_SHAPE
    const int kind = ONE_SHAPE;  // the compiler keeps that shape's branch only
#else
    int kind = int(v_shape.x + 0.5);
#endif
    vec4 color = Shape(kind, v_local, v_half, v_shape.y, v_color.rgb);
    o_color = color * v_color.a * FillMask(v_local, v_half);
}
)";

// The program of one pass: its shapes only (PassOf), and fills only in the pass of every shape.
std::string FragmentSource(UiPass pass) {
    const auto index = static_cast<std::size_t>(pass);
    const auto first = static_cast<std::size_t>(UiPass::FirstShape);
    // Subtracting FirstShape undoes the addition in PassOf, so the shape numbered 5 gets "#define
    // ONE_SHAPE 5". The pass of every shape gets no define, which is why it must lie below
    // FirstShape in the enumeration.
    std::string source = pass == UiPass::Solid ? "#define ONLY_SOLID\n"
                         : index >= first      ? "#define ONE_SHAPE " + std::to_string(index - first) + "\n"
                                               : "";
    // GLSL ES gives fragment shaders no default precision for floats, so this has to stand before
    // the first float of the shader.
    source += "precision highp float;\n";
    // The shader's SHAPE_ constants are generated from the enumeration, so their values cannot
    // drift from it, but the names must match those written in the shader text: renaming a shape
    // breaks the compile. A shape without a branch of its own falls through to the glyph code at
    // the end of Shape.
    for (int kind = 0; kind < static_cast<int>(Shape::Count); ++kind) {
        source += "const int SHAPE_" + std::string(SpriteTable::GetShapeName(static_cast<Shape>(kind))) +
                  " = " + std::to_string(kind) + ";\n";
    }
    // The defines and constants go first because the body's preprocessor tests and comparisons
    // need them already known.
    return source + FragmentShader;
}

// On a software renderer: flat colour, rounded boxes and discs share a program, every other shape
// unfilled has one of its own, and filled images take the program of every shape.
UiPass PassOf(Shape shape, float fillMethod) {
    // FillMask is compiled down to 1.0 in the small programs, so a filled image sent to one of
    // them would show whole.
    if (fillMethod != 0) return UiPass::Every;
    switch (shape) {
        case Shape::Rect:
        case Shape::Rounded:
        case Shape::Pill:
        case Shape::Circle:
            return UiPass::Solid;
        default:
            // The result indexes the programs array, which therefore needs a slot per shape after
            // FirstShape. The slots of the four solid shapes stay empty, since those shapes return
            // above.
            return static_cast<UiPass>(static_cast<std::size_t>(UiPass::FirstShape) +
                                       static_cast<std::size_t>(shape));
    }
}

// Rounds to the nearest step after clamping, so colours outside 0 to 1 cannot wrap: 0.5 gives 128,
// 1 and 1.7 both give 255.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// How far a shape paints beyond its rectangle (shadows, glows), matching the fragment shader.
float MarginOf(Shape shape, float radius, Vec2 half) {
    const float smaller = std::min(half.x, half.y);
    switch (shape) {
        case Shape::Panel:
            // The shader's shadow sits 0.3 of the radius lower and blurs over another 0.5,
            // together 0.8, with one unit to spare: a radius of 10 gives 9. Too small a margin
            // would cut the shadow off in a straight line.
            return radius * 0.8f + 1;
        case Shape::Button:
            // The same lip as in the shader, whose shadow drops by 0.6 of it and blurs over 0.8.
            // With a half height of 50 and a radius of 10 the lip is 8 and the margin 12.2.
            return std::min(half.y * 0.16f, radius) * 1.4f + 1;
        case Shape::Badge:
            // A drop of a tenth of the disc's radius plus a blur of another tenth.
            return smaller * 0.2f + 1;
        case Shape::Frame:
            // The frame's line is 0.08 of the smaller half wide and its glow fades out 2.5 widths
            // past the edge: a smaller half of 50 gives a line of 4 and a margin of 11.
            return smaller * 0.08f * 2.5f + 1;
        default:
            return 0;
    }
}

// The fill parameters of a filled image: linear fills keep the points whose distance from the pivot
// along the direction is below the amount; radial fills keep an angle from the start.
void SetFill(const UI::Image& image, Vec4& fill, Vec2& pivot) {
    // Writes what FillMask reads: x is 1 for linear or 2 for radial, y the amount, and z and w
    // either the direction or the start angle and the signed sweep. The pivot is a fraction of the
    // rectangle, with (0, 0) at the bottom left.
    const float amount = image.GetFillAmount();
    // The origin indexes tables of four below, so an out-of-range value has to be brought into
    // them first.
    const int origin = std::clamp(image.fillOrigin, 0, 3);
    switch (image.fillMethod) {
        case UI::FillMethod::Horizontal:
            // Origin 1 fills from the right and any other from the left. From the right with an
            // amount of 0.25, a point at 0.8 across is 0.2 from the pivot and stays, one at 0.5 is
            // 0.5 away and goes.
            pivot = {origin == 1 ? 1 : 0, 0};
            fill = {1, amount, origin == 1 ? -1 : 1, 0};
            return;
        case UI::FillMethod::Vertical:
            pivot = {0, origin == 1 ? 1 : 0};
            fill = {1, amount, 0, origin == 1 ? -1 : 1};
            return;
        case UI::FillMethod::Radial90:
        case UI::FillMethod::Radial180:
        case UI::FillMethod::Radial360:
            break;
    }
    // Each radial fill covers the angles [first, first + span] counter-clockwise about its pivot;
    // clockwise it starts from the far end.
    float first = 0, span = 2 * Pi;
    if (image.fillMethod == UI::FillMethod::Radial90) {
        // Corners run bottom-left, top-left, top-right, bottom-right, and each first angle opens
        // the quarter turn that faces into the rectangle: from the top-left corner that is -90 to
        // 0 degrees.
        constexpr Vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        constexpr float firsts[] = {0, -Pi / 2, Pi, Pi / 2};
        pivot = corners[origin];
        first = firsts[origin];
        span = Pi / 2;
    } else if (image.fillMethod == UI::FillMethod::Radial180) {
        // The middles of the bottom, left, top and right edges, each with the half turn facing
        // inwards: from the left edge, -90 to 90 degrees.
        constexpr Vec2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        constexpr float firsts[] = {0, -Pi / 2, Pi, Pi / 2};
        pivot = edges[origin];
        first = firsts[origin];
        span = Pi;
    } else {
        // A full turn goes about the centre, so the origin picks only the starting angle: bottom,
        // right, top, left.
        constexpr float starts[] = {-Pi / 2, 0, Pi / 2, Pi};
        pivot = {0.5f, 0.5f};
        first = starts[origin];
    }
    // A full turn begins and ends at the same angle, so it keeps its start either way. A clockwise
    // quarter from the bottom-left starts at 90 degrees: with an amount of 0.5 a point at 60
    // degrees has turned 30 of the 45 allowed and stays, one at 30 degrees has turned 60 and goes.
    const float start = image.fillClockwise && span < 2 * Pi ? first + span : first;
    // The sign of the sweep is the only thing that tells the shader which way to turn.
    fill = {2, amount, start, image.fillClockwise ? -span : span};
}

// Pixels per rectangle unit under a graphic's world matrix.
float PixelsPerUnit(const Engine::Mat4& toWorld) {
    // The lengths of the matrix's first two columns are its scales along x and y, whatever the
    // rotation. The larger one counts, so a graphic scaled 2 by 3 gets 3 and its glyphs have
    // enough pixels on both axes.
    return std::max(glm::length(Vec2(toWorld[0])), glm::length(Vec2(toWorld[1])));
}

// How strongly overlay labels get the glyphs' dark outline: enough to read over anything.
constexpr float OverlayOutline = 0.6f;

}  // namespace

// Cuts a glyph quad (axis-aligned, no margin) down to a rectangle, its texture rectangle with it;
// false when nothing is left.
bool UiRenderer::ClipQuad(const UI::Rect& clip, Quad& quad) {
    const Vec2 low = glm::max(quad.centre - quad.half, clip.GetMin());
    const Vec2 high = glm::min(quad.centre + quad.half, clip.GetMax());
    // Besides a miss, this catches a quad of zero width or height, which would otherwise divide by
    // zero below.
    if (low.x >= high.x || low.y >= high.y) return false;
    // Fractions of the quad from its left and its top edge; the texture's v0 is the top row.
    const Vec2 size = quad.half * 2.0f;
    const Vec2 origin = quad.centre - quad.half;
    // For a quad from x 10 to 20 and a clip starting at 12, left is 0.2, so the first fifth of its
    // texture width goes too.
    const float left = (low.x - origin.x) / size.x, right = (high.x - origin.x) / size.x;
    // Measured downwards because the texture is: a quad from y 0 to 10 cut at 3 from below has top
    // 0 and bottom 0.7.
    const float top = (origin.y + size.y - high.y) / size.y, bottom = (origin.y + size.y - low.y) / size.y;
    const Vec4 uv = quad.uv;
    quad.uv = {glm::mix(uv.x, uv.z, left), glm::mix(uv.y, uv.w, top), glm::mix(uv.x, uv.z, right),
               glm::mix(uv.y, uv.w, bottom)};
    // The size and origin above were taken from the uncut quad, so centre and half may be replaced
    // only now.
    quad.centre = (low + high) * 0.5f;
    quad.half = (high - low) * 0.5f;
    return true;
}

UiRenderer::Program UiRenderer::MakeProgram(UiPass pass) {
    const std::string fragment = FragmentSource(pass);
    Program made;
    made.id = Gl::BuildProgram("interface", VertexShader, fragment.c_str());
    // An id of zero marks a program that could not be built; the constructor and Prepare test for
    // it.
    if (!made.id) return made;
    made.screen = glGetUniformLocation(made.id, "u_screen");
    // glUniform1i writes to the program in use, so this one must be made current first, and
    // through the state so that its record stays right.
    state.UseProgram(made.id);
    // The units match the BindTexture calls in Submit. A program keeps its uniforms, so once is
    // enough. In a program that samples neither texture the location is -1, which glUniform1i
    // ignores.
    glUniform1i(glGetUniformLocation(made.id, "u_glyphs"), 0);
    glUniform1i(glGetUniformLocation(made.id, "u_pictures"), 1);
    return made;
}

// Needs a current GL context, as it creates programs, buffers and textures at once.
UiRenderer::UiRenderer(State& state) : state(state), glyphs(state) {
    // Built in any case: it draws everything when the passes are not split, and filled images when
    // they are.
    programs[static_cast<std::size_t>(UiPass::Every)] = MakeProgram(UiPass::Every);
    split = Gl::IsSoftwareRenderer();
    if (split) {
        for (int kind = 0; kind < static_cast<int>(Shape::Count); ++kind) {
            const auto pass = static_cast<std::size_t>(PassOf(static_cast<Shape>(kind), 0));
            // Several shapes share the solid pass, so a program that is already there is not built
            // again.
            if (!programs[pass].id) programs[pass] = MakeProgram(static_cast<UiPass>(pass));
            // One failed program turns splitting off for good, and AddQuad then sends every quad
            // to the program of every shape.
            split = split && programs[pass].id != 0;  // else all in one
        }
    }

    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // The vertex array comes first because it records the element buffer bound after it, and each
    // attribute records the array buffer bound at the time of its call. Bound in another order,
    // the draws in Submit would read from the wrong buffers.
    state.BindVertexArray(vertexArray);
    state.BindArrayBuffer(vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    constexpr std::size_t stride = sizeof(Vertex);
    Gl::FloatAttribute(0, 2, stride, offsetof(Vertex, position));
    Gl::FloatAttribute(1, 2, stride, offsetof(Vertex, local));
    Gl::FloatAttribute(2, 2, stride, offsetof(Vertex, half));
    // AddQuad writes the colour as four bytes while the shader works with 0 to 1, hence the extra
    // argument.
    Gl::FloatAttribute(3, 4, stride, offsetof(Vertex, color), true);
    Gl::FloatAttribute(4, 4, stride, offsetof(Vertex, shape));
    Gl::FloatAttribute(5, 2, stride, offsetof(Vertex, uv));
    Gl::FloatAttribute(6, 4, stride, offsetof(Vertex, fill));
    Gl::FloatAttribute(7, 2, stride, offsetof(Vertex, fillPivot));
    EnsureIndices(1024);

    std::vector<unsigned char> rgba;
    Pictures::Paint(rgba);
    pictures = Gl::CreateTexture(state);
    // The alignment belongs to the context and stays at 1 afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The upload goes to the texture bound on the active unit, so nothing may bind another one
    // between CreateTexture and this call. The GL copies the pixels, so the local vector can go.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, Pictures::AtlasWidth, Pictures::AtlasHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());

    graphics.reserve(256);
    // Room for 1024 quads, as many as the index buffer starts with.
    vertices.reserve(4096);
    runs.reserve(64);
}

// Needs the context still current. The state is told last, once all the names it may remember are
// gone.
UiRenderer::~UiRenderer() {
    glDeleteTextures(1, &pictures);
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
    // glDeleteProgram ignores zero, so slots that never got a program need no test.
    for (const Program& made : programs) glDeleteProgram(made.id);
    state.ForgetBindings();
}

// The element buffer is the vertex array's, so callers bind that first. The buffer never shrinks
// and at least doubles: from 1024, a request for 1100 gives 2048 and one for 5000 gives 5000.
void UiRenderer::EnsureIndices(std::size_t quads) {
    if (quads <= indexQuads) return;
    indexQuads = std::max(quads, indexQuads * 2);
    Gl::UploadQuadIndices(indexQuads);
}

// True means the interface has to be drawn again, false that it looks as it did, or that the main
// program is missing and nothing can be drawn.
bool UiRenderer::Prepare(Engine::Runtime& runtime, int frameWidth, int frameHeight) {
    if (!programs[static_cast<std::size_t>(UiPass::Every)].id) return false;
    // Tested apart from the vertices, because the same vertices land elsewhere when u_screen
    // changes.
    const bool resized = frameWidth != width || frameHeight != height;
    width = frameWidth;
    height = frameHeight;
    if (auto* canvases = runtime.FindService<UI::CanvasSystem>()) {
        canvases->GetGraphicsInDrawOrder(graphics);
    } else {
        // Without a canvas system the entries of an earlier frame must go, as they point to
        // graphics that may no longer exist.
        graphics.clear();
    }
    const auto* overlay = runtime.FindService<Engine::Overlay>();
    const std::span<const Engine::OverlayLabel> labels =
        overlay ? overlay->GetLabels() : std::span<const Engine::OverlayLabel>();
    glyphs.BeginFrame();
    Build(graphics, labels, height);
    // A full glyph texture starts over mid-frame: the glyphs placed before that point are stale.
    if (glyphs.IsRestarted()) {
        // Build empties its lists first, so the second pass replaces the quads of the first and
        // doubles nothing.
        glyphs.BeginFrame();
        Build(graphics, labels, height);
    }
    // Glyphs that move in the atlas change their quads' texture coordinates.
    return Differs(vertices, lastVertices) || resized;
}

// Leaves the framebuffer and the viewport to the caller. It changes none of the quads, so it can
// run again without a new Prepare.
void UiRenderer::Submit() {
    if (vertices.empty()) return;

    // Quads cover each other purely by the order they are drawn in, so depth must not interfere,
    // and a graphic mirrored by its matrix must not be culled.
    state.Set(State::Switch::DepthTest, false);
    state.Set(State::Switch::CullFace, false);
    state.Set(State::Switch::Blend, true);
    state.BindTexture(1, pictures);
    state.BindTexture(0, glyphs.GetTexture());
    state.BindVertexArray(vertexArray);
    // After the vertex array is bound, since growing the indices fills its element buffer. Four
    // vertices make a quad.
    EnsureIndices(vertices.size() / 4);
    state.BindArrayBuffer(vertexBuffer);
    Gl::StreamBuffer(GL_ARRAY_BUFFER, vertices.data(), vertices.size() * sizeof(Vertex), vertexCapacity);
    // Placed here because warming draws a real quad: buffers, indices and textures have to be
    // ready.
    if (split && !warmed) WarmPrograms();
    // Runs go out in the order they were built, which keeps later graphics on top even when the
    // programs alternate.
    for (const Run& run : runs) {
        Program& use = programs[static_cast<std::size_t>(run.pass)];
        state.UseProgram(use.id);
        // A uniform belongs to its program, so each remembers the size it was last given. One that
        // sat unused through a resize catches up when its next run comes.
        if (use.screenWidth != width || use.screenHeight != height) {
            glUniform2f(use.screen, static_cast<float>(width), static_cast<float>(height));
            use.screenWidth = width;
            use.screenHeight = height;
        }
        // With an element buffer bound, the pointer is an offset in bytes: a run of 3 quads
        // starting at quad 10 draws 18 indices from byte 240.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quads * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(run.first * 6 * sizeof(std::uint32_t)));
    }
}

// Drivers may put off part of a program's compilation until its first draw, which would stall
// whichever frame first shows a shape. Drawing one quad with each program takes that cost in a
// single frame.
void UiRenderer::WarmPrograms() {
    state.Set(State::Switch::ScissorTest, true);
    // An empty scissor rectangle lets the draws run without touching a pixel. It stays set
    // afterwards, so whoever switches the scissor test on next has to give a rectangle of their
    // own.
    glScissor(0, 0, 0, 0);
    for (const Program& program : programs) {
        if (!program.id) continue;
        state.UseProgram(program.id);
        // Six indices are the first quad, which exists because Submit returns early when there is
        // none.
        glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
    }
    // Left on, the empty rectangle would hide everything drawn after it, the runs of this frame
    // included.
    state.Set(State::Switch::ScissorTest, false);
    warmed = true;
}

void UiRenderer::Build(const std::vector<UI::DrawnGraphic>& drawn,
                       std::span<const Engine::OverlayLabel> labels, int screenHeight) {
    // Clearing keeps the memory, so a steady interface allocates nothing here from frame to frame.
    vertices.clear();
    runs.clear();
    for (const UI::DrawnGraphic& entry : drawn) {
        if (entry.groupAlpha <= 0) continue;
        if (const auto* text = dynamic_cast<const UI::Text*>(entry.graphic)) {
            AddText(*text, entry);
        } else if (const auto* image = dynamic_cast<const UI::Image*>(entry.graphic)) {
            AddImage(*image, entry);
        } else {
            // A graphic that is neither text nor image gives just its rectangle and colour; the
            // rest of the quad keeps its defaults.
            const UI::Rect& rect = entry.graphic->GetRectTransform().GetRect();
            Quad quad;
            quad.centre = rect.GetCenter();
            quad.half = rect.GetSize() * 0.5f;
            quad.color = entry.graphic->color;
            quad.color.a *= entry.groupAlpha;
            AddQuad(entry.toWorld, quad);
        }
    }
    // Labels come last and so lie over the whole interface.
    for (const Engine::OverlayLabel& label : labels) AddLabel(label, screenHeight);
}

void UiRenderer::AddImage(const UI::Image& image, const UI::DrawnGraphic& drawn) {
    Quad quad;
    quad.color = image.color;
    quad.color.a *= drawn.groupAlpha;
    if (quad.color.a <= 0) return;
    const UI::Rect& rect = image.GetRectTransform().GetRect();
    const SpriteShape& sprite = SpriteTable::Find(image.sprite);
    quad.shape = sprite.shape;
    quad.centre = rect.GetCenter();
    quad.half = rect.GetSize() * 0.5f;
    if (image.preserveAspect && !image.sprite.empty()) {
        const Vec2 native = UI::Sprites::Get(image.sprite).size;
        // The tighter axis decides: in a rectangle of 200 by 100, a 64 by 64 sprite has fits of
        // 1.5625 and 0.78125, takes the second and ends up 100 by 100 about the same centre.
        const float fit = std::min(quad.half.x / native.x, quad.half.y / native.y);
        quad.half = native * fit;
    }
    // The shader divides by the half size, so an empty or inverted rectangle must not reach it.
    if (quad.half.x <= 0 || quad.half.y <= 0) return;
    // A corner cannot be rounder than half the shorter side: a corner radius of 16 on an image 20
    // high becomes 10. The margin below relies on this limited value.
    quad.radius = std::min(sprite.cornerRadius, std::min(quad.half.x, quad.half.y));
    quad.margin = MarginOf(quad.shape, quad.radius, quad.half);
    if (sprite.picture >= 0) quad.uv = Pictures::GetUvRect(sprite.picture);
    if (image.type == UI::ImageType::Filled) {
        // At zero the mask's anti-aliasing would still leave half-covered pixels along the pivot,
        // so nothing is drawn instead.
        if (image.GetFillAmount() <= 0) return;
        SetFill(image, quad.fill, quad.fillPivot);
    }
    AddQuad(drawn.toWorld, quad);
}

void UiRenderer::AddText(const UI::Text& text, const UI::DrawnGraphic& drawn) {
    if (text.GetText().empty()) return;
    const UI::TextLayout& layout = text.GetLayout();
    const auto fontSize = static_cast<float>(text.fontSize);
    // Glyphs are asked for at their size on the screen, not in the text's units: a font size of 20
    // under a scale of 1.5 asks for 30 pixels.
    const float pixelSize = fontSize * PixelsPerUnit(drawn.toWorld);
    for (const UI::PlacedGlyph& placed : layout.GetGlyphs()) {
        Quad quad;
        if (!GetGlyphQuad(placed, fontSize, pixelSize, quad)) continue;
        quad.color = text.GetGlyphColor(placed);
        quad.color.a *= drawn.groupAlpha;
        // Light labels sit on colour: they get a dark outline, dark ones none.
        const float lightness = glm::dot(Engine::Vec3(quad.color), Engine::Vec3(0.299f, 0.587f, 0.114f));
        // No outline up to a lightness of 0.55, full strength of 0.85 from 0.8 on, and a smooth
        // rise between: 0.675 gives 0.425. It reaches the shader as v_shape.z.
        quad.parameter = glm::smoothstep(0.55f, 0.8f, lightness) * 0.85f;
        AddQuad(drawn.toWorld, quad);
    }
}

void UiRenderer::AddLabel(const Engine::OverlayLabel& label, int screenHeight) {
    const int fontSize = label.style.fontSize;
    if (label.text.empty() || fontSize <= 0 || label.style.color.a <= 0) return;
    // Overlay rectangles run down from the top of the screen; this pass draws up from the bottom. The
    // rectangle clips the sides; downwards it always leaves room for one line, as the immediate-mode
    // labels this models never cut a line of type in half.
    const float height = std::max(label.size.y, static_cast<float>(fontSize) * 1.25f);
    // On a screen 600 high, a label 20 from the top with a height of 20 covers y 560 to 580 here.
    const UI::Rect clip{label.position.x, static_cast<float>(screenHeight) - label.position.y - height,
                        label.size.x, height};
    if (clip.width <= 0 || clip.height <= 0) return;
    UI::TextSettings settings;
    settings.fontSize = fontSize;
    settings.richText = false;
    // One layout serves all labels in turn, so its glyphs have to become quads before the next
    // label is built.
    overlayLayout.Build(label.text, settings, 0);
    overlayLayout.Place(clip, UI::TextAnchor::UpperLeft);
    const auto size = static_cast<float>(fontSize);
    for (const UI::PlacedGlyph& placed : overlayLayout.GetGlyphs()) {
        Quad quad;
        // Labels are laid out in pixels already, so the font size is also the pixel size and the
        // matrix below is the identity. Clipping comes second because it needs the quad's texture
        // rectangle.
        if (!GetGlyphQuad(placed, size, size, quad) || !ClipQuad(clip, quad)) continue;
        quad.color = label.style.color;
        quad.parameter = OverlayOutline;
        AddQuad(Engine::Mat4(1), quad);
    }
}

bool UiRenderer::GetGlyphQuad(const UI::PlacedGlyph& placed, float fontSize, float pixelSize, Quad& quad) {
    // This request can make a full atlas start over, which Prepare checks for once everything is
    // built.
    const AtlasGlyph& glyph = glyphs.Get(placed.glyph, placed.bold, pixelSize);
    // Nothing to draw, as for a space; the quad is left as it was.
    if (glyph.width == 0) return false;
    quad.shape = Shape::Glyph;
    // Scales from the atlas's pixels to the text's units by the size the glyph really has there.
    // For a font size of 20 and a glyph made at 30, 15 pixels become 10 units.
    const float unit = fontSize / static_cast<float>(glyph.pixelSize);
    const Vec2 topLeft =
        placed.pen + Vec2(static_cast<float>(glyph.left), -static_cast<float>(glyph.top)) * unit;
    // The top offset counts downwards from the pen while y runs up, hence the minus signs here and
    // above: at one unit per pixel, a top of -12 puts the upper edge 12 above the pen.
    quad.half = Vec2(static_cast<float>(glyph.width), static_cast<float>(glyph.height)) * (unit * 0.5f);
    quad.centre = topLeft + Vec2(quad.half.x, -quad.half.y);
    quad.uv = {glyph.u0, glyph.v0, glyph.u1, glyph.v1};
    return true;
}

void UiRenderer::AddQuad(const Engine::Mat4& toWorld, const Quad& quad) {
    const UiPass pass = split ? PassOf(quad.shape, quad.fill.x) : UiPass::Every;
    // Only the last run may grow. Joining an earlier one of the same pass would draw this quad
    // beneath graphics that come before it.
    if (!runs.empty() && runs.back().pass == pass) {
        ++runs.back().quads;
    } else {
        // The vertices are not added yet, so their count over four is this quad's own index.
        runs.push_back({vertices.size() / 4, 1, pass});
    }
    // The margin widens the quad but not its texture rectangle, which works because MarginOf gives
    // pictures and glyphs none.
    const Vec2 reach = quad.half + quad.margin;
    // Bottom-left, top-left, top-right, bottom-right; the texture's v0 is the top row.
    const Vec2 corners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    const Vec2 uvs[] = {
        {quad.uv.x, quad.uv.w}, {quad.uv.x, quad.uv.y}, {quad.uv.z, quad.uv.y}, {quad.uv.z, quad.uv.w}};
    const std::uint8_t color[] = {ToByte(quad.color.r), ToByte(quad.color.g), ToByte(quad.color.b),
                                  ToByte(quad.color.a)};
    for (int i = 0; i < 4; ++i) {
        const Vec2 local = corners[i] * reach;
        // Only the position goes through the matrix. The local point stays in rectangle units from
        // the centre, so the shader measures the same shape under any scale or rotation.
        const Engine::Vec4 world = toWorld * Engine::Vec4(quad.centre + local, 0, 1);
        // Zeroed so that what is not written below, such as the shape's last value, is the same
        // each frame when Differs compares the vertices.
        Vertex vertex{};
        vertex.position[0] = world.x;
        vertex.position[1] = world.y;
        vertex.local[0] = local.x;
        vertex.local[1] = local.y;
        vertex.half[0] = quad.half.x;
        vertex.half[1] = quad.half.y;
        std::copy(std::begin(color), std::end(color), vertex.color);
        // The shape's number travels as a float, and the shader adds 0.5 before cutting it back to
        // a whole number.
        vertex.shape[0] = static_cast<float>(quad.shape);
        vertex.shape[1] = quad.radius;
        vertex.shape[2] = quad.parameter;
        vertex.uv[0] = uvs[i].x;
        vertex.uv[1] = uvs[i].y;
        // The same fill goes to all four corners, so it does not matter which of them the flat
        // inputs take it from.
        for (int k = 0; k < 4; ++k) vertex.fill[k] = quad.fill[k];
        vertex.fillPivot[0] = quad.fillPivot.x;
        vertex.fillPivot[1] = quad.fillPivot.y;
        vertices.push_back(vertex);
    }
}

}  // namespace Gl
