// The shipped scene at phone and tablet viewports, upright and on its side: each view of the game
// (the start screen with its menu folded and unfolded, the race, both results, the pop-ups) is shown
// as the player meets it, and every control must be a thumb's size (44 x 44 CSS px), every text at
// least 12 CSS px, all of it on screen, no two of them on top of each other, captions inside their
// buttons and the board's cells in sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "app/GameView.hpp"
#include "app/Pointer.hpp"
#include "framework/ui/CanvasElement.hpp"
#include "framework/ui/CanvasManager.hpp"
#include "framework/ui/LayoutGroups.hpp"
#include "framework/ui/TextHolders.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/economy/RewardInfo.hpp"
#include "game/ui/Settings.hpp"
#include "game/ui/Start.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"

namespace {

using Engine::GameObject;

// Both limits are in CSS px; the checks allow 0.01 less for rounding.
constexpr float ThumbCss = 44;
constexpr float SmallestTextCss = 12;

// Width and height are CSS px, and pixelRatio turns them into screen pixels: 390 x 844 at 3 gives
// 1170 x 2532.
struct Viewport {
    int width;  // CSS px
    int height;
    float pixelRatio;
};

// Phones from the smallest still sold to large ones, and tablets, each upright and on its side.
const Viewport Upright[] = {
    {320, 568, 2},      {360, 640, 2}, {375, 667, 2},  {390, 844, 3},
    {412, 915, 2.625f}, {430, 932, 3}, {768, 1024, 2}, {1024, 1366, 2},
};

// What Show does beyond choosing the screens. A value that changes coins or the store needs
// Restore afterwards.
enum class Extra {
    None,
    MenuOpen,
    LargestNumbers,  // the most coins, the longest price and the longest race reward
    StoreFailing,    // the store's notice across the screen
};

// The names in screens are compared with the canvas elements' object names, so a misspelt one is
// silently left hidden. The first name also matters: "Start" or "Game" in front turns on the
// checks of the board's cells.
struct View {
    const char* name;
    std::vector<std::string> screens;  // shown together, all others hidden
    Extra extra = Extra::None;
};

const View Views[] = {
    {"start", {"Start", "Coins", "Settings"}},
    {"start with the menu open", {"Start", "Coins", "Settings"}, Extra::MenuOpen},
    {"start with the largest numbers", {"Start", "Coins", "Settings"}, Extra::LargestNumbers},
    {"start with the store failing", {"Start", "Coins", "Settings"}, Extra::StoreFailing},
    {"race", {"Game"}},
    {"won", {"Success", "Coins"}},
    {"won the most coins", {"Success", "Coins"}, Extra::LargestNumbers},
    {"lost", {"Lose", "Coins"}},
    {"settings", {"SettingsPopUp"}},
    {"developer panel", {"DevPanel"}},
};

// The largest 32-bit int, written straight into the label instead of being reached through
// purchases.
constexpr const char* LongestPrice = "2147483647";
constexpr const char* LongestReward = "+2147483647";

// A store that keeps nothing and says why, as one on a full or read-only disk does.
class FailingStore : public Engine::Preferences {
public:
    FailingStore() {
        SetProblem("Progress is not saved: the data folder cannot be used (no space is left on the device)");
    }
    void DeleteKey(std::string_view) override {}
    void DeleteAll() override {}

protected:
    // Every key reads as absent and every write is dropped, so nothing saved while this store is
    // current can be read back.
    std::optional<Stored> Load(std::string_view) override { return std::nullopt; }
    void Save(std::string_view, Stored) override {}
};

// A rectangle in CSS px, y down from the top-left corner of the viewport.
struct Box {
    // As y runs down, bottom is the larger of the two vertical values.
    float left, top, right, bottom;
    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    // Boxes must share more than half a pixel on both axes. Spans 0 to 50 and 49.6 to 90 count as
    // apart, since 49.6 is not below 49.5, while 0 to 50 and 49 to 90 overlap.
    bool Overlaps(const Box& other) const {
        constexpr float touch = 0.5f;  // edges that meet do not overlap
        return left < other.right - touch && other.left < right - touch && top < other.bottom - touch &&
               other.top < bottom - touch;
    }
};

// An inner box may stick out by half a pixel on any side: on a screen 320 wide a right edge at
// 320.4 passes and one at 320.6 fails.
bool Inside(const Box& inner, const Box& outer) {
    constexpr float slack = 0.5f;
    return inner.left >= outer.left - slack && inner.top >= outer.top - slack &&
           inner.right <= outer.right + slack && inner.bottom <= outer.bottom + slack;
}

// The object is borrowed from the scene, so an item is good only while that scene lives. The path
// serves the failure messages and tells the store notice's labels from the rest.
struct Item {
    std::string path;
    const GameObject* object;
    Box box;
};

// Climbs to the root and puts each parent's name in front, giving the form FindObject is called
// with here, such as "Canvas/Success/Panel/Info".
std::string PathOf(const GameObject& object) {
    std::string path = object.GetName();
    for (const GameObject* node = object.GetParent(); node; node = node->GetParent())
        path = node->GetName() + "/" + path;
    return path;
}

// Strict: an object is not below itself, so a caller that wants to include it has to compare the
// two as well.
bool IsBelow(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* node = object.GetParent(); node; node = node->GetParent())
        if (node == &ancestor) return true;
    return false;
}

const GameObject& RootOf(const GameObject& object) {
    const GameObject* node = &object;
    while (node->GetParent()) node = node->GetParent();
    return *node;
}

// Sibling indices from the root down: drawing order is their lexicographic order.
std::vector<int> DrawPath(const GameObject& object) {
    // The root adds no index, because the loop stops at the object without a parent. Paths from
    // different roots therefore look alike and must not be compared.
    std::vector<int> path;
    for (const GameObject* node = &object; node->GetParent(); node = node->GetParent())
        path.insert(path.begin(), node->GetSiblingIndex());
    return path;
}

// Vectors compare element by element, and a shorter prefix comes first: {0, 5} is before {1}, and
// a parent {1} is before its child {1, 0}. Both objects must share a root, and an object is not
// drawn before itself.
bool IsDrawnBefore(const GameObject& a, const GameObject& b) {
    return DrawPath(a) < DrawPath(b);
}

// One host serves all the views of a test. Show arranges a view, Collect measures what is then
// visible, and Restore undoes the coins and the store before the next Show.
class ThumbLayoutTest : public ::testing::Test {
protected:
    ThumbLayoutTest() {
        Engine::ErrorLog::Clear();
        App::HostOptions options;
        options.assets = std::filesystem::path(VOSSARY_SOURCE_DIR) / "assets";
        options.memoryStore = true;
        // A fixed seed keeps the scene's random choices the same from run to run.
        options.seed = 1;
        host = std::make_unique<App::GameHost>(options);
        canvas = GetRuntime().FindObjectOfType<Pellum::UI::CanvasManager>();
    }
    // Screen size and dpi are static and outlive the host, so later tests would inherit the last
    // viewport. The host goes first, so that its scene is gone before the values change.
    ~ThumbLayoutTest() override {
        host.reset();
        Engine::Screen::SetSize(1080, 1920);
        Engine::Screen::dpi = 160;
    }

    Engine::Runtime& GetRuntime() const { return host->GetRuntime(); }
    // Runs whole ticks of 1/60 s until their sum reaches the time asked for, so it can overshoot
    // by part of a tick: 0.04 s takes three ticks, 0.05 s.
    void Advance(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) GetRuntime().Tick(1.0f / 60);
    }

    void Show(const Viewport& viewport, const View& view) {
        // Pixels are whole numbers, so a fractional ratio shifts the CSS size a little: 412 x
        // 2.625 = 1081.5 becomes 1082, which is 412.19 CSS px. The half pixel of slack in Inside
        // absorbs this.
        Engine::Screen::SetSize(static_cast<int>(std::lround(viewport.width * viewport.pixelRatio)),
                                static_cast<int>(std::lround(viewport.height * viewport.pixelRatio)));
        // As both hosts take it: a CSS pixel, or a window point, is 1/96 inch.
        Engine::Screen::dpi = UI::CanvasScaler::PointsPerInch * viewport.pixelRatio;
        // Goes through all elements, not just the wanted ones, so that nothing from the previous
        // view stays on show.
        for (const auto& element : canvas->GetCanvasElements()) {
            const std::string& name = element->GetGameObject().GetName();
            if (std::ranges::find(view.screens, name) != view.screens.end())
                element->InstantShow();
            else
                element->InstantHide();
        }
        Advance(0.1f);
        // Looked up for every view, even those without "Settings", because a menu unfolded by an
        // earlier view has to be folded again.
        auto& menu = *GetRuntime().FindObjectOfType<Vossary::UI::Settings>(true);
        if (view.extra == Extra::MenuOpen) {
            menu.Unfold();
        } else if (!menu.IsFolded()) {
            menu.Fold();
        }
        switch (view.extra) {
            case Extra::None:
            case Extra::MenuOpen:
            case Extra::StoreFailing:
                break;
            case Extra::LargestNumbers: {
                Vossary::CoinsManager& coins = *Vossary::CoinsManager::GetInstance();
                // Adding only the difference lands exactly on the largest int without passing it:
                // with 30 coins, 2147483617 are added.
                coins.IncreaseCoins(std::numeric_limits<int>::max() - coins.GetCoinsCount());
                SetNumber("Canvas/Start/BuyButton/Visual/PriceRow", LongestPrice);
                // Both result panels get the number, whichever of them the view shows.
                for (const char* result : {"Canvas/Success/Panel/Info", "Canvas/Lose/Panel/Info"})
                    SetNumber(result, LongestReward);
                break;
            }
        }
        // The current store is global, so this reaches beyond the fixture until Restore puts the
        // host's store back. It is set before the last wait so that the notice has time to appear.
        if (view.extra == Extra::StoreFailing) Engine::Preferences::SetCurrent(&failing);
        Advance(1);  // every show and pop-up animation has ended
    }
    // Writes `number` into the first label of a row and lays the row out again, as its screen does.
    void SetNumber(std::string_view rowPath, const char* number) {
        GameObject* row = GetRuntime().FindObject(rowPath);
        ASSERT_NE(row, nullptr) << rowPath;
        row->GetComponentInChildren<Pellum::UI::BaseText>(true)->SetText(number);
        row->GetComponent<Pellum::UI::IBaseLayoutGroup>()->UpdateLayout();
    }
    // Leaves the count at 0, not at what it was before Show, and raises no notice of the change.
    void Restore() {
        Engine::Preferences::SetCurrent(&host->GetStore());
        Vossary::CoinsManager& coins = *Vossary::CoinsManager::GetInstance();
        coins.DecreaseCoinsWithoutNotify(coins.GetCoinsCount());
    }

    // The part `local` (left, bottom, right, top in the rectangle's own space) of a rectangle.
    static Box CssBox(const UI::RectTransform& rect, Engine::Vec4 local, float pixelRatio) {
        const auto from = rect.GetLocalCorners();
        const auto to = rect.GetWorldCorners();
        // Turns a local point into a fraction of the rectangle and applies that fraction between
        // two opposite world corners. With a local span of -50 to 50 and a world span of 100 to
        // 300, x = 25 is 0.75 of the way and lands on 250. This holds for moved and scaled
        // rectangles, not for rotated ones.
        const auto map = [&](Engine::Vec2 point) {
            const Engine::Vec2 span(from[2] - from[0]);
            // The lower bound keeps a rectangle without width or height from dividing by zero.
            const Engine::Vec2 t((point - Engine::Vec2(from[0])) / glm::max(span, Engine::Vec2(1e-6f)));
            return Engine::Vec2(to[0]) + t * Engine::Vec2(to[2] - to[0]);
        };
        const Engine::Vec2 a = map({local.x, local.y});
        const Engine::Vec2 b = map({local.z, local.w});
        const float height = static_cast<float>(Engine::Screen::height);
        // Screen y runs up and Box y runs down, so the higher edge becomes top. On a screen 1280
        // pixels high at ratio 2, y from 1000 to 1200 gives top 40 and bottom 140.
        return {std::min(a.x, b.x) / pixelRatio, (height - std::max(a.y, b.y)) / pixelRatio,
                std::max(a.x, b.x) / pixelRatio, (height - std::min(a.y, b.y)) / pixelRatio};
    }
    static Box CssBox(const UI::RectTransform& rect, float pixelRatio) {
        const auto corners = rect.GetLocalCorners();
        return CssBox(rect, {corners[0].x, corners[0].y, corners[2].x, corners[2].y}, pixelRatio);
    }
    // Where a label's lines are inked (from a little above the first line to below the last).
    static Box InkBox(const UI::Text& label, float pixelRatio) {
        const UI::TextLayout& layout = label.GetLayout();
        // The limits start inside out, so the first line with glyphs replaces all four.
        float left = 1e9f, right = -1e9f, top = -1e9f, bottom = 1e9f;
        for (const UI::TextLine& line : layout.GetLines()) {
            // A line without glyphs has no first glyph whose pen could be read.
            if (line.glyphCount == 0) continue;
            const Engine::Vec2 pen = layout.GetGlyphs()[static_cast<std::size_t>(line.firstGlyph)].pen;
            left = std::min(left, pen.x);
            right = std::max(right, pen.x + line.width);
            // Measured from the pen of the line's first glyph, in local units with y up: a font
            // size of 40 reaches 30 above it and 8 below.
            top = std::max(top, pen.y + 0.75f * static_cast<float>(label.fontSize));
            bottom = std::min(bottom, pen.y - 0.2f * static_cast<float>(label.fontSize));
        }
        // No line had glyphs; the empty box makes Collect leave the label out.
        if (left > right) return {0, 0, 0, 0};
        return CssBox(label.GetRectTransform(), {left, bottom, right, top}, pixelRatio);
    }

    // Everything the player can press that does not cover the whole screen (touch areas and the
    // backdrops of pop-ups), and every label with something to read, on the game's canvas and the
    // store notice's below it; what a pop-up's backdrop covers is left out.
    void Collect(float pixelRatio, std::vector<Item>& controls, std::vector<Item>& texts,
                 std::vector<float>& textSizes) const {
        std::vector<const GameObject*> roots = {&canvas->GetGameObject()};
        if (const GameObject* notice = GetRuntime().FindObject("StoreNotice")) roots.push_back(notice);
        std::vector<const GameObject*> backdrops;
        std::vector<Item> found;
        for (const GameObject* root : roots) {
            std::vector<UI::Graphic*> graphics;
            root->GetComponentsInChildren(graphics);
            for (const UI::Graphic* graphic : graphics) {
                // A backdrop is a graphic that takes presses, is not fully transparent and fills
                // the screen. They are all gathered before the controls and labels, since covered
                // looks through the whole list.
                if (graphic->raycastTarget && graphic->color.a > 0 &&
                    IsFullScreen(CssBox(graphic->GetRectTransform(), pixelRatio), pixelRatio))
                    backdrops.push_back(&graphic->GetGameObject());
            }
        }
        const auto covered = [&](const GameObject& object) {
            if (&RootOf(object) != &canvas->GetGameObject())
                return !backdrops.empty();  // the notice is below
            // Covered means drawn earlier than a backdrop under the same root. With a backdrop at
            // {3, 0}, a button at {0, 2} is covered, while the pop-up's own button at {3, 1} is
            // drawn later and stays.
            return std::ranges::any_of(backdrops, [&](const GameObject* backdrop) {
                return &RootOf(*backdrop) == &RootOf(object) && !IsBelow(object, *backdrop) &&
                       IsDrawnBefore(object, *backdrop);
            });
        };
        for (const GameObject* root : roots) {
            std::vector<UI::IPointerClickHandler*> handlers;
            root->GetComponentsInChildren(handlers);
            std::set<const GameObject*> seen;
            for (UI::IPointerClickHandler* handler : handlers) {
                // The handler interface is not itself a component, so this casts across to the
                // component that implements it; a handler that is no component would throw
                // std::bad_cast.
                const GameObject& object = dynamic_cast<const Engine::Component&>(*handler).GetGameObject();
                // An object with several click handlers is taken once. Listed twice, it would be
                // reported as overlapping itself, since it is not below itself.
                if (!seen.insert(&object).second || covered(object)) continue;
                const Box box =
                    CssBox(static_cast<const UI::RectTransform&>(object.GetTransform()), pixelRatio);
                if (box.Width() < 1 || box.Height() < 1) continue;  // folded away
                // A press area over the whole screen would overlap every other control.
                if (IsFullScreen(box, pixelRatio)) continue;
                controls.push_back({PathOf(object), &object, box});
            }
            std::vector<UI::Text*> labels;
            root->GetComponentsInChildren(labels);
            for (const UI::Text* label : labels) {
                if (label->GetText().empty() || label->color.a <= 0 || covered(label->GetGameObject()))
                    continue;
                const Box box = InkBox(*label, pixelRatio);
                if (box.Width() < 1 || box.Height() < 1) continue;
                const auto corners = label->GetRectTransform().GetWorldCorners();
                const float unitsTall = label->GetRectTransform().GetSize().y;
                // Screen pixels per local unit, taken from the label's height in both: 75 pixels
                // for 50 units is 1.5, so a font size of 24 is 36 pixels, or 18 CSS px at ratio 2.
                const float pixelsPerUnit =
                    unitsTall > 0 ? std::abs(corners[1].y - corners[0].y) / unitsTall : 0;
                texts.push_back({PathOf(label->GetGameObject()), &label->GetGameObject(), box});
                // Pushed together with the label's item, so texts and textSizes share their
                // indices.
                textSizes.push_back(static_cast<float>(label->fontSize) * pixelsPerUnit / pixelRatio);
            }
        }
    }

    // Compares size only, not position, and lets each side fall short by one CSS px.
    static bool IsFullScreen(const Box& box, float pixelRatio) {
        return box.Width() >= static_cast<float>(Engine::Screen::width) / pixelRatio - 1 &&
               box.Height() >= static_cast<float>(Engine::Screen::height) / pixelRatio - 1;
    }

    std::unique_ptr<App::GameHost> host;
    // Borrowed from the host's scene, so it dangles once host is reset.
    Pellum::UI::CanvasManager* canvas = nullptr;
    FailingStore failing;
};

TEST_F(ThumbLayoutTest, EveryViewFitsThumbsAtEveryViewport) {
    ASSERT_NE(canvas, nullptr);
    std::vector<Viewport> viewports;
    for (const Viewport& upright : Upright) {
        viewports.push_back(upright);
        // The same device on its side: 320 x 568 also runs as 568 x 320. The 8 entries make 16
        // viewports, and with 10 views that is 160 rounds on one host.
        viewports.push_back({upright.height, upright.width, upright.pixelRatio});
    }
    for (const Viewport& viewport : viewports) {
        for (const View& view : Views) {
            std::ostringstream where;
            where << view.name << " at " << viewport.width << "x" << viewport.height << " @"
                  << viewport.pixelRatio;
            // Names the view and viewport in every failure below, which would otherwise show only
            // an object path.
            SCOPED_TRACE(where.str());
            Show(viewport, view);
            // A failed ASSERT inside SetNumber leaves only that helper, so the test has to stop
            // here by itself.
            if (HasFatalFailure()) return;
            std::vector<Item> controls, texts;
            std::vector<float> textSizes;
            Collect(viewport.pixelRatio, controls, texts, textSizes);
            // With no controls found, the loops below would pass without checking anything.
            EXPECT_FALSE(controls.empty());
            const Box screen{0, 0, static_cast<float>(viewport.width), static_cast<float>(viewport.height)};
            const auto onScreen = [&](const Box& box) { return Inside(box, screen); };
            for (const Item& control : controls) {
                EXPECT_GE(control.box.Width(), ThumbCss - 0.01f) << control.path;
                EXPECT_GE(control.box.Height(), ThumbCss - 0.01f) << control.path;
                EXPECT_TRUE(onScreen(control.box)) << control.path;
            }
            for (std::size_t i = 0; i < texts.size(); ++i) {
                EXPECT_GE(textSizes[i], SmallestTextCss - 0.01f) << texts[i].path;
                EXPECT_TRUE(onScreen(texts[i].box)) << texts[i].path;
                // A button's caption, price or count stays inside the button.
                for (const Item& control : controls) {
                    // Only controls that are ancestors of the label have to contain it.
                    if (!IsBelow(*texts[i].object, *control.object)) continue;
                    EXPECT_TRUE(Inside(texts[i].box, control.box))
                        << texts[i].path << " outside " << control.path;
                }
            }
            // Over the board, every cell stays in sight and free to drag from: the corners of its tile.
            if (view.screens.front() == "Start" || view.screens.front() == "Game") {
                for (int cell = 0; cell < App::GetCellCount(); ++cell) {
                    const GameObject* tile = GetRuntime().FindObject("Board/Cell" + std::to_string(cell));
                    ASSERT_NE(tile, nullptr);
                    const Engine::Vec3 middle = tile->GetTransform().GetPosition();
                    // The offsets are half a unit each way, the corners of a tile one unit wide
                    // centred on its position.
                    for (const Engine::Vec3 offset :
                         {Engine::Vec3(-0.5f, 0, -0.5f), Engine::Vec3(0.5f, 0, -0.5f),
                          Engine::Vec3(-0.5f, 0, 0.5f), Engine::Vec3(0.5f, 0, 0.5f)}) {
                        const Engine::Vec2 point =
                            App::ScreenPointOfWorld(middle + offset) / viewport.pixelRatio;
                        // The projected point has y up from the bottom edge: 100 on a viewport 568
                        // high becomes 468 from the top.
                        const float top = static_cast<float>(viewport.height) - point.y;
                        // A box of one pixel stands for the point, so that Inside and Overlaps can
                        // be used on it.
                        const Box corner{point.x, top, point.x + 1, top + 1};
                        EXPECT_TRUE(Inside(corner, screen)) << "cell " << cell;
                        for (const Item& control : controls)
                            EXPECT_FALSE(control.box.Overlaps(corner))
                                << control.path << " over cell " << cell;
                    }
                }
            }
            if (view.extra == Extra::StoreFailing) {
                // Without this, a notice that never appeared would go unnoticed, as the layout
                // checks only look at labels that were found.
                EXPECT_TRUE(std::ranges::any_of(texts, [](const Item& text) {
                    return text.path.starts_with("StoreNotice");
                })) << "the notice is shown";
            }
            // Controls apart from each other, and labels apart from controls they are not part of.
            for (std::size_t i = 0; i < controls.size(); ++i) {
                // Starting at i + 1 takes each pair once and never sets a control against itself.
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    const Item& a = controls[i];
                    const Item& b = controls[j];
                    // A control nested in another lies on top of it by design.
                    if (IsBelow(*a.object, *b.object) || IsBelow(*b.object, *a.object)) continue;
                    EXPECT_FALSE(a.box.Overlaps(b.box)) << a.path << " and " << b.path;
                }
                for (const Item& text : texts) {
                    // The first comparison is for a label that is itself a control, which IsBelow
                    // does not count.
                    if (text.object == controls[i].object || IsBelow(*text.object, *controls[i].object))
                        continue;
                    EXPECT_FALSE(text.box.Overlaps(controls[i].box))
                        << text.path << " over " << controls[i].path;
                }
            }
            Restore();
        }
    }
}

}  // namespace

TEST_F(ThumbLayoutTest, BiteRewardsFloatUnderTheResultPanels) {
    ASSERT_NE(canvas, nullptr);
    Advance(3);  // past the splash
    GetRuntime().FindObjectOfType<Vossary::UI::Start>()->Click_Play();
    std::vector<Vossary::RewardInfo*> rewards;
    // Waits in steps of a simulated second and stops at the first one that finds a reward, with 30
    // s as the limit.
    for (int second = 0; second < 30 && rewards.empty(); ++second) {
        Advance(1);
        GetRuntime().FindObjectsOfType(rewards);
    }
    ASSERT_FALSE(rewards.empty()) << "no bite was rewarded";
    // Drawing order comes from sibling indices alone, so it can be checked whether or not the
    // panel is on show.
    for (const char* result : {"Canvas/Success", "Canvas/Lose"}) {
        const GameObject* screen = GetRuntime().FindObject(result);
        ASSERT_NE(screen, nullptr);
        for (const Vossary::RewardInfo* reward : rewards)
            EXPECT_TRUE(IsDrawnBefore(reward->GetGameObject(), *screen)) << result;
    }
}
