#pragma once
// The interface pass: every graphic of the runtime's canvases in draw order, batched into one vertex
// buffer and drawn with one call; on a software renderer, with one call per run of plain shapes, of
// one other shape or of filled images, each with a program of only its shapes (the CPU would otherwise
// work out every shape for every pixel). Images draw their procedural sprite (SpriteTable) with the image's
// colour, fill and the canvas groups' alpha; labels draw their laid-out glyphs from the glyph atlas.
// Light labels (white on a coloured button) get a dark outline; dark labels (on light panels) none.
// The engine overlay's labels (Engine::Overlay) come last, over everything, with a faint dark outline
// whatever their colour, and clipped to their rectangles.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Overlay.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/gl/Gl.hpp"
#include "platform/gl/GlyphAtlas.hpp"
#include "platform/gl/SpriteTable.hpp"
#include "platform/gl/State.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/TextLayout.hpp"

namespace UI {
class Image;
class Text;
}  // namespace UI

namespace Gl {

// The interface's programs: every shape and fill, or only the plain shapes, or one shape unfilled
// (FirstShape plus the shape's number).
enum class UiPass : std::size_t { Every, Solid, FirstShape };
constexpr std::size_t UiPassCount =
    static_cast<std::size_t>(UiPass::FirstShape) + static_cast<std::size_t>(Shape::Count);

class UiRenderer {
public:
    explicit UiRenderer(State& state);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays the frame's graphics out into quads; `width` × `height` is the drawable size in pixels.
    // True when the frame differs from the one prepared before it.
    bool Prepare(Engine::Runtime& runtime, int width, int height);
    // Draws what Prepare laid out over what the frame holds.
    void Submit();

    struct Vertex {
        float position[2];  // screen pixels
        float local[2];     // from the shape's centre, rectangle units
        float half[2];      // the shape's half size, rectangle units
        std::uint8_t color[4];
        float shape[4];  // kind, corner radius, parameter, unused
        float uv[2];
        float fill[4];  // method (0 none, 1 linear, 2 radial), amount, direction or start and sweep
        float fillPivot[2];
        bool operator==(const Vertex&) const = default;
    };

private:
    struct Quad {
        Shape shape = Shape::Rect;
        float radius = 0;
        float parameter = 0;
        Engine::Vec2 centre{0};
        Engine::Vec2 half{0};
        float margin = 0;  // drawn area beyond the half size (shadows, glows)
        Engine::Color color{1};
        Engine::Vec4 uv{0, 0, 1, 1};
        Engine::Vec4 fill{0};
        Engine::Vec2 fillPivot{0};
    };

    void Build(const std::vector<UI::DrawnGraphic>& drawn, std::span<const Engine::OverlayLabel> labels,
               int screenHeight);
    void AddImage(const UI::Image& image, const UI::DrawnGraphic& drawn);
    void AddText(const UI::Text& text, const UI::DrawnGraphic& drawn);
    void AddLabel(const Engine::OverlayLabel& label, int screenHeight);
    // The quad of a laid-out glyph of text `fontSize` units high, shown at `pixelSize` pixels per em,
    // in the text's own units; false for a blank glyph. Colour and outline are the caller's.
    bool GetGlyphQuad(const UI::PlacedGlyph& placed, float fontSize, float pixelSize, Quad& quad);
    static bool ClipQuad(const UI::Rect& clip, Quad& quad);
    void AddQuad(const Engine::Mat4& toWorld, const Quad& quad);
    void EnsureIndices(std::size_t quads);

    struct Program {
        GLuint id = 0;
        GLint screen = -1;
        int screenWidth = 0;  // as u_screen was last set, which stays with the program
        int screenHeight = 0;
    };
    // Quads that one program draws, one after another.
    struct Run {
        std::size_t first;
        std::size_t quads;
        UiPass pass;
    };
    Program MakeProgram(UiPass pass);
    // A software renderer builds a program's code for the pipeline's state at its first draw: each is
    // drawn once, touching no pixel, in the first frame, so a shape's first showing costs no frame.
    void WarmPrograms();

    State& state;
    std::array<Program, UiPassCount> programs{};
    bool split = false;  // on a software renderer, by passes
    bool warmed = false;
    std::vector<Run> runs;
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLuint pictures = 0;
    std::size_t vertexCapacity = 0;
    std::size_t indexQuads = 0;
    GlyphAtlas glyphs;
    std::vector<UI::DrawnGraphic> graphics;
    UI::TextLayout overlayLayout;  // reused for every overlay label, so steady frames allocate nothing
    std::vector<Vertex> vertices;
    std::vector<Vertex> lastVertices;  // the frame before's, to tell whether this one differs
    int width = 0;
    int height = 0;
};

}  // namespace Gl
