// Windowed sessions on a small stand-in scene, under a virtual X server with Mesa's software renderer:
// the input path from the window's event queue into the engine, screenshots of what was drawn, and
// the sound output written to a wave file by OpenAL Soft.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "platform/desktop/App.hpp"
#include "platform/desktop/Rumble.hpp"
#include "platform/desktop/Window.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Overlay.hpp"
#include "platform/gl/FramePasses.hpp"
#include "platform/haptics/Haptics.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DebugLines.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/StandardSprites.hpp"
#include "platform/ui/Text.hpp"
#include "tests/desktop/DesktopTesting.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace {

using DesktopTesting::Scratch;
using DesktopTesting::Script;

using Engine::Color;
using Engine::Vec2;
using Engine::Vec3;

// The window has half the canvas reference in both directions, 540 / 1080 = 960 / 1920, so one
// factor serves for x and y. A session that uses ToScreen has to keep this size.
constexpr int Width = 540;
constexpr int Height = 960;
constexpr float Scale = 0.5f;          // the canvas's 1080 × 1920 reference on a 540 × 960 window
constexpr Vec2 GreenCentre{540, 300};  // canvas units
constexpr Vec2 BlueCentre{540, 560};
constexpr Vec2 LabelCentre{540, 1700};

// A ground, two primitives and a camera; a canvas with a green and a blue button and a label.
struct DemoScene {
    // Plain pointers to objects the constructor makes. The struct does not delete them, and they
    // may be used only as long as those objects exist.
    Engine::GameObject* cube = nullptr;
    UI::Button* green = nullptr;
    UI::Button* blue = nullptr;

    DemoScene() {
        Part(Render::PrimitiveKind::Plane, {0, 0, 0}, {2, 1, 2}, {0.45f, 0.75f, 0.35f, 1});
        cube = &Part(Render::PrimitiveKind::Cube, {-1, 0.5f, 0}, Vec3(1), {0.9f, 0.3f, 0.3f, 1});
        Part(Render::PrimitiveKind::Sphere, {1.2f, 0.6f, 0.5f}, Vec3(1.2f), {1, 0.85f, 0.2f, 1})
            .GetComponent<Render::MeshRenderer>()
            ->GetMaterial()
            .SetFloat("_Shadow", 1);
        // The camera stands 6 up and 7 back and is pitched 40 degrees down. The pixel checks in
        // the middle of the view depend on this pose.
        auto& eye = Engine::GameObject::Create("Camera");
        eye.GetTransform().SetLocalPosition({0, 6, -7});
        eye.GetTransform().SetLocalRotation(Engine::Math::FromEuler({40, 0, 0}));
        eye.AddComponent<Render::Camera>();

        auto& canvas = UI::CreateUIObject("Canvas");
        canvas.AddComponent<UI::Canvas>();
        canvas.AddComponent<UI::CanvasScaler>();
        green = &ButtonAt(canvas, GreenCentre, {0.3f, 0.78f, 0.35f, 1});
        blue = &ButtonAt(canvas, BlueCentre, {0.25f, 0.5f, 0.95f, 1});
        auto& label = Rect(UI::CreateUIObject("Label", &canvas), LabelCentre, {900, 140});
        auto& text = label.AddComponent<UI::Text>();
        text.SetText("VOSSARY");
        text.fontSize = 110;
        text.bold = true;
        text.color = {0.1f, 0.1f, 0.15f, 1};
        text.alignment = UI::TextAnchor::MiddleCenter;
    }

    // Returns the object so that the caller can go on with it: the cube is kept for moving later,
    // the sphere gets one more material value.
    static Engine::GameObject& Part(Render::PrimitiveKind kind, Vec3 at, Vec3 scale, Color color) {
        auto& object = Engine::GameObject::Create(std::string(Render::Mesh::GetKindName(kind)));
        object.GetTransform().SetLocalPosition(at);
        object.GetTransform().SetLocalScale(scale);
        object.AddComponent<Render::MeshFilter>().sharedMesh = Render::Mesh::Primitive(kind);
        object.AddComponent<Render::MeshRenderer>().GetMaterial().SetColor(color);
        return object;
    }
    // Both anchors sit in the canvas's bottom-left corner, so the position counts from there and
    // the size delta is the plain size. The cast is unchecked: pass only objects from
    // UI::CreateUIObject, whose transform is a RectTransform.
    static Engine::GameObject& Rect(Engine::GameObject& object, Vec2 centre, Vec2 size) {
        auto& rect = static_cast<UI::RectTransform&>(object.GetTransform());
        rect.SetAnchors(Vec2(0), Vec2(0));
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        return object;
    }
    // Each button is 500 × 160 canvas units. Green covers heights 220 to 380 and blue 480 to 640,
    // so a press at the centre of one cannot hit the other.
    static UI::Button& ButtonAt(Engine::GameObject& canvas, Vec2 centre, Color color) {
        auto& object = Rect(UI::CreateUIObject("Button", &canvas), centre, {500, 160});
        auto& image = object.AddComponent<UI::Image>();
        image.SetSprite("button");
        image.color = color;
        return object.AddComponent<UI::Button>();
    }
};

// Canvas and screen both count from the bottom-left, so scaling is enough: the green centre (540,
// 300) is at pixel (270, 150).
Vec2 ToScreen(Vec2 canvasPoint) {
    return canvasPoint * Scale;
}

struct Png {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;

    explicit Png(const std::filesystem::path& path) {
        int channels = 0;
        // The 3 asks for RGB whatever the file holds, which the three-byte indexing below relies
        // on. If loading fails the pixels stay empty, so a test has to assert the picture's size
        // before it reads a pixel.
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (!data) return;
        rgb.assign(data, data + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(data);
    }
    // A pixel at a screen point (origin bottom-left, like the engine's screen).
    Color At(Vec2 screen) const {
        // Turns a height from the bottom into a row from the top: in a picture 960 high, y = 150
        // is row 809. A y equal to the height would give row -1.
        return AtRow(static_cast<int>(screen.x), height - 1 - static_cast<int>(screen.y));
    }
    // A pixel by column and row from the top (like overlay coordinates).
    Color AtRow(int x, int row) const {
        // Nothing checks the column and row; they have to lie inside the picture.
        const unsigned char* p = &rgb[(static_cast<std::size_t>(row) * width + x) * 3];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    }
    // Pixels matching `test` in [left, right) × [top, bottom), rows from the top.
    int Count(int left, int top, int right, int bottom, const std::function<bool(Color)>& test) const {
        int found = 0;
        for (int row = top; row < bottom; ++row) {
            for (int x = left; x < right; ++x) found += test(AtRow(x, row)) ? 1 : 0;
        }
        return found;
    }
};

// Each channel has to be high, so neither the dark panel nor the mostly dark edge pixels of a
// glyph count.
bool IsWhite(Color c) {
    return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f;
}
// None of the scene's own tints passes: the blue button, for one, has only 0.25 red.
bool IsMagenta(Color c) {
    return c.r > 0.8f && c.b > 0.8f && c.g < 0.35f;
}

// The fixed step of 1/60 s keeps the size of a frame's step independent of how fast the machine
// draws, and muting spares the session from playing sound.
Desktop::RunOptions SessionOptions() {
    Desktop::RunOptions options;
    options.width = Width;
    options.height = Height;
    options.fixedFrameTime = 1.0f / 60;
    options.mute = true;
    return options;
}

class Session : public Testing::RuntimeFixture {
protected:
    // Input is shared by the whole process. Resetting it on both sides of a test keeps a key or
    // finger still held in one session from showing up in the next.
    Session() { Engine::Input::Reset(); }
    ~Session() override { Engine::Input::Reset(); }
};

TEST_F(Session, DrawsTheSceneTakesScreenshotsAndFeedsInput) {
    DemoScene scene;
    // A listener is a pointer and a function that gets the object behind it, so this struct
    // carries all the click handlers need. It has to live until Run returns.
    struct Clicks {
        DemoScene& scene;
        int green = 0, blue = 0;
    } clicks{scene};
    scene.green->onClick.Add({&clicks, [](Clicks& seen) {
                                  ++seen.green;
                                  // The scene changes visibly: the cube moves to the middle and grows.
                                  seen.scene.cube->GetTransform().SetLocalPosition({0, 1, 1});
                                  seen.scene.cube->GetTransform().SetLocalScale(Vec3(2.5f));
                              }});
    scene.blue->onClick.Add({&clicks, [](Clicks& seen) { ++seen.blue; }});

    const Vec2 press = ToScreen(GreenCentre);
    // The starting values are ones a working session would not leave: no press is at -1, and
    // rumble starts as available. A step that is never reached therefore fails its check.
    Vec2 seenMouse{-1};
    int mostTouches = 0;
    Vec2 secondTouch{-1};
    bool spaceDown = false, spaceUp = false, rumbleAvailable = true;
    std::vector<bool> focus, pause;
    const auto note = [](std::vector<bool>& seen, bool value) { seen.push_back(value); };
    runtime.FocusChanged().Add({&focus, note});
    runtime.PauseChanged().Add({&pause, note});
    int step = 0;
    // The script takes one step per frame at most: a step posts events, and a later frame's step
    // reads what the engine made of them. The lambda refers to locals of this test, so the runtime
    // must not tick after the test returns.
    Engine::GameObject::Create("Script").AddComponent<Script>().step = [&](double t) {
        const auto due = [&](double at) { return t >= at && step < 99; };
        if (step == 0 && due(0.5)) {
            // Pressed after the first screenshot at 0.25 s and well before the second at 1.2 s, so
            // the pictures show the scene before and after the click.
            Desktop::PostPointer(press, true);
            step = 1;
        } else if (step == 1) {
            seenMouse = Engine::Input::GetMousePosition();
            // The release is posted a frame after the press, so the button sees the two apart.
            Desktop::PostPointer(press, false);
            step = 2;
        } else if (step == 2 && due(0.7)) {
            // The finger ids 3 and 7 are not indices: the second finger is read back below as
            // touch 1. Both points lie outside the buttons, which cover x from 145 to 395, so
            // these touches must not add a click.
            Desktop::PostTouch(3, {100, 100}, Engine::TouchPhase::Began);
            Desktop::PostTouch(7, {400, 800}, Engine::TouchPhase::Began);
            Desktop::PostKey(Engine::KeyCode::Space, true);
            // No game controller under the virtual display: rumble is unavailable and playing it is harmless.
            rumbleAvailable = Desktop::Rumble::IsAvailable();
            Desktop::Rumble::Play(Desktop::RumblePreset::Success);
            step = 3;
        } else if (step == 3) {
            mostTouches = Engine::Input::GetTouchCount();
            // Asks for the second touch only if there are two; otherwise secondTouch keeps -1 and
            // the checks below fail without a read past the end.
            if (mostTouches == 2) secondTouch = Engine::Input::GetTouch(1).position;
            spaceDown = Engine::Input::GetKeyDown(Engine::KeyCode::Space);
            Desktop::PostTouch(3, {100, 100}, Engine::TouchPhase::Ended);
            Desktop::PostTouch(7, {400, 800}, Engine::TouchPhase::Ended);
            Desktop::PostKey(Engine::KeyCode::Space, false);
            // Loss and return are posted in one go, so both have to be reported, in order, though
            // the window is back to normal by the end of it.
            Desktop::PostWindowSignal(Desktop::WindowSignal::FocusLost);
            Desktop::PostWindowSignal(Desktop::WindowSignal::Minimized);
            Desktop::PostWindowSignal(Desktop::WindowSignal::Restored);
            Desktop::PostWindowSignal(Desktop::WindowSignal::FocusGained);
            step = 4;
        } else if (step == 4) {
            // The key was released in the step before, so its going up is read one frame later,
            // like its going down.
            spaceUp = Engine::Input::GetKeyUp(Engine::KeyCode::Space);
            step = 5;
        }
    };

    Desktop::RunOptions options = SessionOptions();
    const auto start = Scratch("start.png"), after = Scratch("after.png");
    // The later screenshot is listed first on purpose: the list need not be sorted by time. The
    // session ends 0.1 s after the last one.
    options.screenshots = {{1.2, after.string()}, {0.25, start.string()}};
    options.quitAfter = 1.3;
    ASSERT_EQ(Desktop::Run(runtime, options), 0)
        << (Engine::ErrorLog::Entries().empty() ? "" : Engine::ErrorLog::Entries()[0].message);

    EXPECT_EQ(clicks.green, 1);
    EXPECT_EQ(clicks.blue, 0);
    EXPECT_NEAR(seenMouse.x, press.x, 1);
    EXPECT_NEAR(seenMouse.y, press.y, 1);
    EXPECT_EQ(mostTouches, 2);
    EXPECT_NEAR(secondTouch.x, 400, 1);
    EXPECT_NEAR(secondTouch.y, 800, 1);
    EXPECT_TRUE(spaceDown);
    EXPECT_TRUE(spaceUp);
    EXPECT_FALSE(rumbleAvailable);
    // The window may report its own first focus; the posted changes come last.
    ASSERT_GE(focus.size(), 2u);
    // Only the last two changes are compared, as the display may add focus changes of its own
    // ahead of them. The size check before it makes end() - 2 valid.
    EXPECT_EQ(std::vector<bool>(focus.end() - 2, focus.end()), (std::vector<bool>{false, true}));
    EXPECT_EQ(pause, (std::vector<bool>{true, false}));
    EXPECT_EQ(Engine::Screen::width, Width);
    EXPECT_EQ(Engine::Screen::height, Height);

    const Png first(start), second(after);
    ASSERT_EQ(first.width, Width);
    ASSERT_EQ(first.height, Height);
    ASSERT_EQ(second.width, Width);
    ASSERT_EQ(second.height, Height);
    const Color green = first.At(ToScreen(GreenCentre));
    const Color blue = first.At(ToScreen(BlueCentre));
    // Comparing channels with each other allows for the sprite's shading. The green tint leads red
    // by 0.48 and blue by 0.43, well over the 0.2 asked for.
    EXPECT_GT(green.g, green.r + 0.2f) << "green button " << green.r << " " << green.g << " " << green.b;
    EXPECT_GT(green.g, green.b + 0.2f);
    EXPECT_GT(blue.b, blue.r + 0.3f) << "blue button " << blue.r << " " << blue.g << " " << blue.b;
    EXPECT_GT(blue.b, blue.g + 0.1f);
    // The label's dark glyphs lie on the light sky.
    int dark = 0;
    // Steps of two canvas units are one pixel, so this looks at 201 neighbouring pixels along the
    // middle of the label. The text colour adds up to 0.35, far under the limit of 0.9.
    for (float x = -200; x <= 200; x += 2) {
        const Color c = first.At(ToScreen(LabelCentre + Vec2(x, 0)));
        if (c.r + c.g + c.b < 0.9f) ++dark;
    }
    EXPECT_GT(dark, 10);
    EXPECT_NE(first.rgb, second.rgb);
    // The moved cube covers the middle of the view after the click.
    const Color middle = second.At({Width * 0.5f, Height * 0.5f});
    // The line of sight falls 6.75 × tan 40° = 5.66 on its way to the grown cube's front at z =
    // -0.25. It meets the cube at a height of 0.34, inside its span from -0.25 to 2.25. At its
    // first place the cube ends at x = -0.5, beside that line.
    EXPECT_GT(middle.r, middle.g + 0.2f) << middle.r << " " << middle.g << " " << middle.b;
}

// A frame like the one before is not drawn again; one where something moved, changed colour or
// size is, and so is one the host asks for.
TEST_F(Session, DrawsAFrameOnlyWhenSomethingInItChanged) {
    DemoScene scene;
    // This test drives the passes itself instead of calling Desktop::Run, so it starts and ends
    // SDL too. The inner block closes the window before SDL_Quit.
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    {
        Desktop::Window window;
        ASSERT_TRUE(window.Open({}));
        UI::RegisterStandardSprites();
        // Declared after the window and so destroyed before it, while the GL context still exists.
        Gl::FramePasses passes;
        // Ticks the engine one frame and tells whether the passes drew it. The tick alone must not
        // count as a change.
        const auto next = [&](int width = Width, int height = Height) {
            runtime.Tick(1.0f / 60);
            return passes.Draw(runtime, width, height);
        };
        EXPECT_TRUE(next());
        EXPECT_FALSE(next());
        EXPECT_FALSE(next());
        scene.cube->GetTransform().SetLocalPosition({0, 1, 1});
        EXPECT_TRUE(next()) << "a moved object";
        EXPECT_FALSE(next());
        // See-through, and drawn after the shadows: in the middle of the view, over the sky.
        scene.cube->GetTransform().SetLocalScale(Vec3(2.5f));
        scene.cube->GetComponent<Render::MeshRenderer>()->GetMaterial().SetColor({0.95f, 0.1f, 0.9f, 0.7f});
        EXPECT_TRUE(next()) << "a recoloured object";
        unsigned char middle[4] = {};
        // Reads the pixel straight after drawing, with no buffer swap in between. Both coordinates
        // count from the bottom-left, which makes no difference in the middle.
        glReadPixels(Width / 2, Height / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, middle);
        // At 70 % opacity the cube's red leads its green by 0.7 × 0.85 × 255, about 152, before
        // shading. The limit of 60 leaves room for light and for the sky behind.
        EXPECT_GT(middle[0], middle[1] + 60)
            << int(middle[0]) << " " << int(middle[1]) << " " << int(middle[2]);
        EXPECT_GT(middle[2], middle[1] + 60);
        EXPECT_FALSE(next());
        scene.blue->GetGameObject().GetComponent<UI::Image>()->color = {0.9f, 0.2f, 0.2f, 1};
        EXPECT_TRUE(next()) << "a recoloured button";
        EXPECT_FALSE(next());
        EXPECT_TRUE(next(360, 640)) << "a resized drawable";
        EXPECT_FALSE(next(360, 640));
        // Nothing changed since the frame before, so only the last argument makes this one draw.
        EXPECT_TRUE(passes.Draw(runtime, 360, 640, true)) << "asked for";
        // One each for the first frame, the move, the cube's new colour, the button's new colour,
        // the new size and the forced frame.
        EXPECT_EQ(passes.GetDrawnFrames(), 6);
    }
    SDL_Quit();
}

TEST_F(Session, ScreenshotRequestedDuringAFrameHasTheWindowsSize) {
    DemoScene scene;
    const auto path = Scratch("requested.png");
    // A picture left by an earlier run would otherwise pass for this one.
    std::filesystem::remove(path);
    bool asked = false;
    Engine::GameObject::Create("Script").AddComponent<Script>().step = [&](double) {
        // Asks from inside an update, while the frame is not yet drawn, and only in the first one.
        if (!asked) Desktop::RequestScreenshot(path.string());
        asked = true;
    };
    Desktop::RunOptions options = SessionOptions();
    options.width = 360;
    options.height = 640;
    options.quitAfter = 0.1;
    ASSERT_EQ(Desktop::Run(runtime, options), 0);
    const Png shot(path);
    EXPECT_EQ(shot.width, 360);
    EXPECT_EQ(shot.height, 640);
}

// Drawn over a dark panel of the canvas: a white overlay label (one clipped short by its rectangle), a
// magenta debug line and gizmo sphere over the scene; haptic presets played on the way.
TEST_F(Session, DrawsOverlayLabelsAndDebugLinesAndPlaysHaptics) {
    DemoScene scene;
    auto& canvas = UI::CreateUIObject("Dark canvas");
    canvas.AddComponent<UI::Canvas>();
    canvas.AddComponent<UI::CanvasScaler>();
    // The top 200 pixels of the window, dark.
    auto& panel = DemoScene::Rect(UI::CreateUIObject("Panel", &canvas), {540, 1920 - 200}, {1080, 400});
    auto& dark = panel.AddComponent<UI::Image>();
    dark.SetSprite("dim");
    dark.color = {0.05f, 0.05f, 0.08f, 1};

    // The record of played presets is shared by the process; the counts of 3 and 4 below hold only
    // if it starts empty.
    Haptics::ClearPlayed();
    const Vec3 lineStart{-2, 0.1f, -1.5f}, lineEnd{2, 0.1f, -1.5f}, sphereCentre{0, 1, 1};
    constexpr float SphereRadius = 1;
    Vec3 lineMiddle{0}, sphereTop{0};
    std::vector<std::optional<Desktop::RumblePreset>> reached;
    Engine::GameObject::Create("Script").AddComponent<Script>().step = [&](double t) {
        const Engine::OverlayStyle white{40, Color(1)};
        // The labels and lines are asked for again in every frame, so whichever frame the
        // screenshot takes has them. Overlay rectangles count from the top-left: this one covers
        // columns 20 to 420 and rows 30 to 110, the area counted below.
        Engine::Overlay::Label("WHITE", {20, 30}, {400, 80}, white);
        // Ten wide letters at size 40 need far more than 100 pixels, so the text has to be cut off
        // at column 120.
        Engine::Overlay::Label("MMMMMMMMMM", {20, 120}, {100, 60}, white);
        auto& debug = Render::DebugLines::Current();
        debug.AddLine(lineStart, lineEnd, {1, 0, 1, 1}, 0);
        debug.SetGizmoColor({1, 0, 1, 1});
        debug.AddGizmoSphere(sphereCentre, SphereRadius);
        const Render::Camera& camera = *Render::Camera::GetMain();
        // Projected during the session, when the camera has the window's size; the values outlive
        // it for the checks on the picture.
        lineMiddle = camera.WorldToScreenPoint((lineStart + lineEnd) * 0.5f);
        sphereTop = camera.WorldToScreenPoint(sphereCentre + Vec3(0, SphereRadius, 0));
        // The empty list makes this happen once. All three presets play in the same frame, so the
        // last one played is noted after each call, before the next replaces it.
        if (t >= 0.2 && reached.empty()) {
            for (const Haptics::Preset preset :
                 {Haptics::Preset::RigidImpact, Haptics::Preset::Success, Haptics::Preset::Failure}) {
                Haptics::Play(preset);
                reached.push_back(Desktop::Rumble::GetLastPlayed());
            }
        }
    };

    Desktop::RunOptions options = SessionOptions();
    const auto path = Scratch("overlay.png");
    options.screenshots = {{0.4, path.string()}};
    options.quitAfter = 0.5;
    ASSERT_EQ(Desktop::Run(runtime, options), 0);

    // No controller under the virtual display, yet every preset reached the rumble patterns.
    EXPECT_EQ(reached, (std::vector<std::optional<Desktop::RumblePreset>>{Desktop::RumblePreset::Rigid,
                                                                          Desktop::RumblePreset::Success,
                                                                          Desktop::RumblePreset::Failure}));
    EXPECT_EQ(Haptics::GetPlayed().size(), 3u);
    // The player left with the window: playing now only records.
    EXPECT_EQ(Desktop::Rumble::GetLastPlayed(), std::nullopt);
    Haptics::Play(Haptics::Preset::Success);
    EXPECT_EQ(Haptics::GetPlayed().size(), 4u);
    Haptics::ClearPlayed();

    const Png shot(path);
    ASSERT_EQ(shot.width, Width);
    ASSERT_EQ(shot.height, Height);
    // White only shows where a label covers the dark panel.
    EXPECT_GT(shot.Count(20, 30, 420, 110, IsWhite), 200) << "the label is drawn in its rectangle";
    // The strip left of both labels, over the full height of the panel.
    EXPECT_EQ(shot.Count(0, 0, 20, 200, IsWhite), 0) << "nothing left of the labels";
    EXPECT_GT(shot.Count(20, 120, 120, 180, IsWhite), 50) << "the clipped label shows inside its rectangle";
    // Starts two pixels beyond the edge at 120 to allow for rounding there. Row 120 is below the
    // first label, which ends at row 110, so its white cannot be counted here.
    EXPECT_EQ(shot.Count(122, 120, 420, 200, IsWhite), 0) << "and not beyond it";

    // Counts magenta in a 7 × 7 square around a projected point, as a thin line may land a pixel
    // off. The point is turned from bottom-up to top-down rows and has to be at least three pixels
    // inside the picture.
    const auto near = [&](Vec3 screen) {
        const int x = static_cast<int>(screen.x), row = Height - 1 - static_cast<int>(screen.y);
        return shot.Count(x - 3, row - 3, x + 4, row + 4, IsMagenta);
    };
    EXPECT_GT(near(lineMiddle), 0) << "the debug line at " << lineMiddle.x << ", " << lineMiddle.y;
    EXPECT_GT(near(sphereTop), 0) << "the gizmo sphere's top at " << sphereTop.x << ", " << sphereTop.y;
}

}  // namespace
