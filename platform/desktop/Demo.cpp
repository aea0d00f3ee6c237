/*
 * Builds a sample scene from primitives and built-in sprites: a board with six bobbing animals,
 * plates of food, a particle puff and a camera, with a canvas of bars and buttons over it.
 * BuildDemoScene makes the world first, collects its Bob components and hands them to the Play
 * button, whose click makes the animals hop and fills the player's bar. Part is the building block
 * of the world; Node, Picture and Label are those of the interface. Several objects are found
 * again by name, so names and look-ups must change together.
 */
#include "platform/desktop/Demo.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/gl/Pictures.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Desktop {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;
using Render::PrimitiveKind;

// The power hues: yellow, orange, pink, purple, blue, teal.
constexpr Color Hues[] = {{1.0f, 0.84f, 0.25f, 1}, {1.0f, 0.6f, 0.2f, 1},  {0.98f, 0.55f, 0.72f, 1},
                          {0.62f, 0.45f, 0.9f, 1}, {0.3f, 0.6f, 0.98f, 1}, {0.2f, 0.78f, 0.72f, 1}};
constexpr Color Green{0.33f, 0.8f, 0.36f, 1};
constexpr Color Blue{0.26f, 0.56f, 0.96f, 1};
constexpr Color Red{0.95f, 0.33f, 0.3f, 1};
constexpr Color Ink{0.12f, 0.13f, 0.18f, 1};

// Makes one coloured primitive under `parent`; position and scale are local, so a part also takes
// on the scale of its parents.
GameObject& Part(std::string name, GameObject* parent, PrimitiveKind kind, Vec3 position, Vec3 scale,
                 const Color& color, float shadow = 0) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<Render::MeshFilter>().sharedMesh = Render::Mesh::Primitive(kind);
    // A new material for each part, so a change to one part's colour or texture leaves the others
    // alone.
    auto material = std::make_shared<Render::Material>();
    material->SetColor(color);
    if (shadow > 0) material->SetFloat("_Shadow", shadow);
    object.AddComponent<Render::MeshRenderer>().SetSharedMaterial(std::move(material));
    return object;
}

// Bobs its object up and down; hops higher while `hopping`.
class Bob : public Engine::Component {
public:
    // In radians, added to the sine's angle, so that animals with different phases don't move in
    // step.
    float phase = 0;
    bool hopping = false;

protected:
    // The place is read once here, and Update sets the position from it each frame. A position set
    // from outside after this is overwritten.
    void Start() override { rest = GetTransform().GetLocalPosition(); }
    void Update() override {
        const float t = static_cast<float>(Engine::GetTime().time) * (hopping ? 9.0f : 2.5f) + phase;
        // Idle, the sine is shifted to 0..1 and lifts by at most 0.04 over about 2.5 s. Hopping
        // takes its absolute value, which gives bounces of up to 0.35 that touch the ground about
        // every 0.35 s. Neither goes below the rest position.
        const float lift = hopping ? std::abs(std::sin(t)) * 0.35f : (std::sin(t) * 0.5f + 0.5f) * 0.04f;
        GetTransform().SetLocalPosition(rest + Vec3(0, lift, 0));
    }

private:
    Vec3 rest{0};
};

// The play button's click: the animals hop (or stop hopping) and the progress bar fills.
class PlayToggle : public Engine::Component {
public:
    std::vector<Engine::Ref<Bob>> animals;
    Engine::Ref<UI::Image> progress;

    // Flips each animal's own flag, so a second click stops the hopping. The bar is set to a fixed
    // 0.62 and later clicks leave it there. Empty references are skipped.
    void Toggle() {
        for (const auto& animal : animals) {
            if (animal) animal->hopping = !animal->hopping;
        }
        if (progress) progress->SetFillAmount(0.62f);
    }
};

// Size and bobbing sit on the root, so the whole figure scales and moves as one. The face and the
// belly lie toward negative z, the side the camera looks from.
GameObject& Animal(GameObject& parent, Vec3 position, const Color& hue, float size, float phase) {
    GameObject& root = GameObject::Create("Animal", &parent);
    root.GetTransform().SetLocalPosition(position);
    root.GetTransform().SetLocalScale(Vec3(size));
    root.AddComponent<Bob>().phase = phase;
    // Moves the hue 45 % of the way to white: a channel of 0.25 becomes 0.25 × 0.55 + 0.45 =
    // 0.5875.
    const Color belly = glm::mix(hue, Color(1), 0.45f);
    Part("Body", &root, PrimitiveKind::Sphere, {0, 0.42f, 0}, {0.8f, 0.72f, 0.8f}, hue, 1.1f);
    Part("Belly", &root, PrimitiveKind::Sphere, {0, 0.38f, -0.2f}, {0.5f, 0.45f, 0.45f}, belly);
    // The ears, eyes and nose are children of the head, so their numbers are in head units: an eye
    // at x = 0.2 sits 0.2 × 0.62 = 0.124 from the middle in the root's units.
    GameObject& head =
        Part("Head", &root, PrimitiveKind::Sphere, {0, 0.92f, -0.08f}, {0.62f, 0.58f, 0.6f}, hue);
    // Runs once for the left and once for the right; multiplying x by `side` mirrors the pair.
    for (float side : {-1.0f, 1.0f}) {
        Part("Ear", &head, PrimitiveKind::Sphere, {side * 0.33f, 0.42f, 0.05f}, {0.3f, 0.42f, 0.22f}, hue);
        GameObject& eye = Part("Eye", &head, PrimitiveKind::Sphere, {side * 0.2f, 0.06f, -0.42f},
                               {0.2f, 0.24f, 0.12f}, Color(1));
        // Scales multiply down the chain: a pupil's width is 0.62 of the eye's, which is 0.2 of
        // the head's, or about 0.077 in the root's units.
        Part("Pupil", &eye, PrimitiveKind::Sphere, {0, -0.05f, -0.35f}, {0.62f, 0.66f, 0.5f}, Ink);
        Part("Shine", &eye, PrimitiveKind::Sphere, {0.12f, 0.15f, -0.62f}, {0.25f, 0.25f, 0.2f}, Color(1));
        Part("Foot", &root, PrimitiveKind::Sphere, {side * 0.22f, 0.06f, -0.12f}, {0.22f, 0.12f, 0.3f},
             belly);
    }
    Part("Nose", &head, PrimitiveKind::Sphere, {0, -0.12f, -0.5f}, {0.14f, 0.1f, 0.1f},
         glm::mix(hue, Ink, 0.55f));
    return root;
}

void World(GameObject& root) {
    Part("Ground", &root, PrimitiveKind::Plane, {0, 0, 4}, {3, 1, 3}, {0.5f, 0.8f, 0.38f, 1});
    // Looks up the part made on the line before, whose name it must match. The texture repeats 15
    // times each way, so the checks stay small on the large plane.
    auto* ground = root.Find("Ground")->GetComponent<Render::MeshRenderer>();
    ground->GetMaterial().SetMainTexture("checker");
    ground->GetMaterial().SetTextureScale(Render::Material::MainTextureId(), {15, 15});
    // The player's board: 3 × 4 sand tiles with a darker rim.
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Columns 0, 1 and 2 land at x = -1.35, 0 and 1.35, and rows 0 to 3 at z = -3.2 to
            // 0.85. The step is wider than a rim's 1.26 scale, which leaves a gap between
            // neighbours.
            const Vec3 at((static_cast<float>(column) - 1) * 1.35f, 0,
                          static_cast<float>(row) * 1.35f - 3.2f);
            // Rim and tile have the same height, but the tile sits 0.04 higher and is narrower, so
            // the rim shows as a border around it and the two tops don't coincide.
            Part("Rim", &root, PrimitiveKind::RoundedBox, at + Vec3(0, 0.05f, 0), {1.26f, 0.1f, 1.26f},
                 {0.82f, 0.7f, 0.5f, 1});
            Part("Tile", &root, PrimitiveKind::RoundedBox, at + Vec3(0, 0.09f, 0), {1.12f, 0.1f, 1.12f},
                 {0.97f, 0.89f, 0.7f, 1});
        }
    }
    for (int power = 0; power < 6; ++power) {
        // Same grid as the tiles, filling the two front rows: power 4 gives column 1 of row 1, at
        // x = 0 and z = -1.85. The spacing must follow the board's if that changes.
        const Vec3 at((static_cast<float>(power % 3) - 1) * 1.35f, 0.14f,
                      static_cast<float>(power / 3) * 1.35f - 3.2f);
        // Sizes grow from 0.6 to 1.2 with the power, and the power also serves as the phase, one
        // radian apart.
        Animal(root, at, Hues[power], 0.6f + 0.12f * static_cast<float>(power), static_cast<float>(power));
    }
    // Food on plates in the middle of the field.
    for (int plate = 0; plate < 3; ++plate) {
        const Vec3 at((static_cast<float>(plate) - 1) * 2.2f, 0, 4.2f);
        Part("Plate", &root, PrimitiveKind::Cylinder, at + Vec3(0, 0.05f, 0), {1.4f, 0.05f, 1.4f}, Color(1));
        for (int piece = 0; piece < 5; ++piece) {
            // 1.256 is about a fifth of a full turn, so five pieces stand evenly around a circle
            // of radius 0.35.
            const float angle = static_cast<float>(piece) * 1.256f;
            const Vec3 offset(std::cos(angle) * 0.35f, 0.22f, std::sin(angle) * 0.35f);
            // The middle plate holds carrots, the outer two apples.
            const bool apple = plate != 1;
            Part(apple ? "Apple" : "Carrot", &root, apple ? PrimitiveKind::Sphere : PrimitiveKind::Cone,
                 at + offset, apple ? Vec3(0.32f) : Vec3(0.18f, 0.4f, 0.18f),
                 apple ? Color(0.9f, 0.2f, 0.22f, 1) : Color(1, 0.55f, 0.12f, 1));
        }
    }
    GameObject& puff = GameObject::Create("Puff", &root);
    puff.GetTransform().SetLocalPosition({0, 0.3f, 1.2f});
    auto& particles = puff.AddComponent<Render::ParticleSystem>();
    particles.main.duration = 1.2f;
    particles.main.startLifetime = {0.6f, 1.0f};
    particles.main.startSpeed = {0.8f, 1.6f};
    particles.main.startSize = {0.25f, 0.45f};
    particles.main.startColor = {{1, 1, 1, 0.9f}, {1, 1, 1, 0.7f}};
    particles.shape.shape = Render::EmissionShape::Hemisphere;
    particles.shape.radius = 0.3f;
    particles.overLifetime.endSize = 1.8f;
    particles.overLifetime.endColor = {1, 1, 1, 0};
    // With no steady rate the particles come from the burst alone. They grow as they age, and the
    // end colour's alpha of 0 makes them fade out instead of vanishing at full strength.
    particles.emission.rateOverTime = 0;
    particles.emission.bursts.push_back({0, 14});

    GameObject& eye = GameObject::Create("Main Camera", &root);
    // Stands 9.5 up and 9.5 back. Tilted down by 50 degrees, its centre line meets the ground
    // about 8 units ahead, near z = -1.5, which lies on the board.
    eye.GetTransform().SetLocalPosition({0, 9.5f, -9.5f});
    eye.GetTransform().SetLocalRotation(Engine::Math::FromEuler({50, 0, 0}));
    eye.AddComponent<Render::Camera>().fieldOfView = 52;
}

// ---- interface ----

GameObject& Node(std::string name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    // Both anchors share one point of the parent (0..1 on each axis), so `size` is the full size
    // and `position` an offset from that point. With {0, 1} and {90, -100} an object sits right of
    // and below the top left corner.
    GameObject& object = UI::CreateUIObject(std::move(name), &parent);
    // The cast relies on CreateUIObject giving its objects a RectTransform, so it must not be used
    // on objects made with GameObject::Create.
    auto& rect = static_cast<UI::RectTransform&>(object.GetTransform());
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
}

// Returns the image and not the object, so callers can go on to set its fill; they reach the
// object through GetGameObject.
UI::Image& Picture(std::string name, GameObject& parent, std::string_view sprite, Vec2 anchor, Vec2 position,
                   Vec2 size, const Color& color = Color(1)) {
    UI::Image& image = Node(std::move(name), parent, anchor, position, size).AddComponent<UI::Image>();
    image.SetSprite(sprite);
    image.color = color;
    return image;
}

UI::Text& Label(GameObject& parent, std::string_view text, int fontSize, const Color& color, bool bold = true,
                UI::TextAnchor alignment = UI::TextAnchor::MiddleCenter) {
    GameObject& object = UI::CreateUIObject("Label", &parent);
    auto& rect = static_cast<UI::RectTransform&>(object.GetTransform());
    // Anchored to opposite corners with no extra size, the label covers its parent, so the node
    // around it decides where the text goes.
    rect.SetAnchors(Vec2(0), Vec2(1));
    rect.SetSizeDelta(Vec2(0));
    UI::Text& label = object.AddComponent<UI::Text>();
    label.SetText(text);
    label.fontSize = fontSize;
    label.bold = bold;
    label.color = color;
    label.alignment = alignment;
    // The text lies over buttons; as a ray target it could take the clicks meant for them.
    label.raycastTarget = false;
    return label;
}

void TopBar(GameObject& canvas) {
    Picture("Settings", canvas, "gear", {0, 1}, {90, -100}, {96, 96}, Color(1, 1, 1, 0.95f));
    GameObject& level = Node("Level", canvas, {0.5f, 1}, {0, -100}, {500, 100});
    Label(level, "LEVEL 3", 64, Color(1));
    // The coin and the amount hang on the pill and not on the canvas, so moving the pill moves the
    // group.
    UI::Image& pill =
        Picture("Coins", canvas, "pill", {1, 1}, {-190, -100}, {300, 96}, Color(0.1f, 0.14f, 0.25f, 0.45f));
    Picture("Coin", pill.GetGameObject(), "coin", {0, 0.5f}, {48, 0}, {84, 84});
    GameObject& amount = Node("Amount", pill.GetGameObject(), {0.5f, 0.5f}, {30, 0}, {180, 90});
    Label(amount, "1.2K", 52, Color(1));
}

// Both bars cover the whole track and show just a part of it: the player's grows from one end, the
// enemy's, with fillOrigin 1, from the other. At 0.25 and 0.2 more than half the track stays bare,
// and the 0.62 set by the Play button still leaves 0.18.
void ProgressBar(GameObject& canvas, float player, float enemy) {
    UI::Image& track = Picture("Progress", canvas, "progress", {0.5f, 1}, {0, -230}, {760, 56},
                               Color(0.1f, 0.14f, 0.25f, 0.35f));
    // BuildDemoScene finds this image by the path "Progress/Player", so both names are part of
    // that look-up.
    UI::Image& mine =
        Picture("Player", track.GetGameObject(), "progress", {0.5f, 0.5f}, {0, 0}, {760, 56}, Blue);
    mine.type = UI::ImageType::Filled;
    mine.fillMethod = UI::FillMethod::Horizontal;
    mine.SetFillAmount(player);
    UI::Image& theirs =
        Picture("Enemy", track.GetGameObject(), "progress", {0.5f, 0.5f}, {0, 0}, {760, 56}, Red);
    theirs.type = UI::ImageType::Filled;
    theirs.fillMethod = UI::FillMethod::Horizontal;
    theirs.fillOrigin = 1;
    theirs.SetFillAmount(enemy);
    Picture("Flag", track.GetGameObject(), "flag_south_korea", {0, 0.5f}, {-70, 0}, {90, 60});
    Picture("Flag", track.GetGameObject(), "flag_germany", {1, 0.5f}, {70, 0}, {90, 60});
    GameObject& name = Node("Name", track.GetGameObject(), {1, 0}, {-120, -40}, {240, 50});
    Label(name, "Mina", 40, Color(1));
}

// Buy gets a Button but no handler; Play alone is connected. Takes the animals by value because
// they are moved on into the toggle.
void Buttons(GameObject& canvas, std::vector<Engine::Ref<Bob>> animals, Engine::Ref<UI::Image> progress) {
    UI::Image& buy = Picture("Buy", canvas, "button", {0.5f, 0}, {0, 420}, {620, 170}, Blue);
    buy.GetGameObject().AddComponent<UI::Button>();
    Picture("Icon", buy.GetGameObject(), "circle", {0, 0.5f}, {100, 8}, {110, 110}, Hues[0]);
    Picture("Coin", buy.GetGameObject(), "coin", {0.5f, 0.5f}, {40, 8}, {80, 80});
    GameObject& price = Node("Price", buy.GetGameObject(), {0.5f, 0.5f}, {170, 8}, {200, 100});
    Label(price, "120", 64, Color(1));

    UI::Image& play = Picture("Play", canvas, "button", {0.5f, 0}, {0, 200}, {620, 190}, Green);
    GameObject& caption = Node("Caption", play.GetGameObject(), {0.5f, 0.5f}, {30, 10}, {400, 120});
    Label(caption, "PLAY", 84, Color(1));
    Picture("Icon", play.GetGameObject(), "play", {0, 0.5f}, {120, 10}, {90, 90});
    UI::Button& button = play.GetGameObject().AddComponent<UI::Button>();
    PlayToggle& toggle = play.GetGameObject().AddComponent<PlayToggle>();
    toggle.animals = std::move(animals);
    toggle.progress = progress;
    // The subscription is kept by the toggle itself, on the same object as the button, so the
    // references it works on must be filled in by then, as they are above.
    toggle.subscriptions.Add(button.onClick, &toggle, &PlayToggle::Toggle, button.onClick.GetLifetime());
}

// Shows the standard sprites, the fill and text styles and the flags on one panel, with positions
// counted from the panel's centre.
void Gallery(GameObject& canvas) {
    UI::Image& panel = Picture("Gallery", canvas, "panel", {0.5f, 0.5f}, {0, 80}, {960, 700});
    constexpr std::string_view icons[] = {"coin",  "gear",  "play",  "replay", "star",  "heart",
                                          "check", "close", "arrow", "lock",   "badge", "circle"};
    for (std::size_t i = 0; i < std::size(icons); ++i) {
        // Six to a row, going down: icon 7 is column 1 of row 1, at x = -380 + 152 = -228 and y =
        // 240 - 130 = 110.
        const Vec2 at(-380 + static_cast<float>(i % 6) * 152, 240 - static_cast<float>(i / 6) * 130);
        // The coin is drawn with white, which leaves the sprite's own colours as they are; the
        // others take a hue by column.
        const bool tinted = icons[i] != "coin";
        Picture(std::string(icons[i]), panel.GetGameObject(), icons[i], {0.5f, 0.5f}, at, {100, 100},
                tinted ? Hues[i % 6] : Color(1));
    }
    Picture("Frame", panel.GetGameObject(), "frame", {0.5f, 0.5f}, {-340, -40}, {160, 160},
            Color(1, 0.95f, 0.55f, 1));
    Picture("Glow", panel.GetGameObject(), "glow", {0.5f, 0.5f}, {-140, -40}, {180, 180},
            Color(1, 0.9f, 0.4f, 1));
    UI::Image& timer =
        Picture("Timer", panel.GetGameObject(), "circle", {0.5f, 0.5f}, {40, -40}, {130, 130}, Hues[3]);
    // No fill method is set here, so the image's default one shapes the 70 %.
    timer.type = UI::ImageType::Filled;
    timer.SetFillAmount(0.7f);
    Picture("Pill", panel.GetGameObject(), "pill", {0.5f, 0.5f}, {260, -40}, {220, 80}, Hues[1]);
    GameObject& small = Node("Small", panel.GetGameObject(), {0.5f, 0.5f}, {0, -120}, {880, 50});
    // Passes bold = false, so the weight within the line comes from the markup and both weights
    // can be compared.
    Label(small, "Regular small print, <color=#e0504a>rich</color> <b>bold</b> text", 34, Ink, false);
    const auto flags = Gl::Pictures::GetFlagNames();
    // Two rows of eleven at most, or fewer when there are fewer names; flag 12 is column 1 of row
    // 1, at (-320, -254).
    for (std::size_t i = 0; i < flags.size() && i < 22; ++i) {
        const Vec2 at(-400 + static_cast<float>(i % 11) * 80, -190 - static_cast<float>(i / 11) * 64);
        Picture("Flag", panel.GetGameObject(), "flag_" + std::string(flags[i]), {0.5f, 0.5f}, at, {66, 44});
    }
}

}  // namespace

// The order matters: the animals must exist before they are collected, and the progress bar before
// the buttons that refer to it.
void BuildDemoScene(bool gallery) {
    GameObject& world = GameObject::Create("World");
    World(world);
    std::vector<Engine::Ref<Bob>> animals;
    std::vector<Bob*> found;
    world.GetComponentsInChildren(found);
    // Plain pointers serve for the search alone; what the button keeps is a Ref, which its handler
    // tests before use.
    for (Bob* bob : found) animals.emplace_back(bob);

    GameObject& canvas = UI::CreateUIObject("Canvas");
    canvas.AddComponent<UI::Canvas>();
    canvas.AddComponent<UI::CanvasScaler>();
    TopBar(canvas);
    ProgressBar(canvas, 0.25f, 0.2f);
    // The result is used without a check, so the path has to match the names given in ProgressBar.
    auto* progress = canvas.Find("Progress/Player")->GetComponent<UI::Image>();
    Buttons(canvas, std::move(animals), progress);
    if (gallery) Gallery(canvas);
}

}  // namespace Desktop
