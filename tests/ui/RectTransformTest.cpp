/*
 * Checks how anchors, pivots, size deltas and the canvas scaler turn into rectangles on the
 * screen, and how screen points map back into a rectangle. The tests build rectangles under the
 * fixture's canvas, change a screen size, parent, pivot or scale, and compare the result with
 * figures worked out by hand. Anchored positions and size deltas are the authored values, in
 * canvas units; sizes, local positions and world corners follow from them and from the parent. The
 * reference size behind the scaler figures is 1080 × 1920.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/engine/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RectTransformUtility.hpp"
#include "tests/ui/UiFixture.hpp"

using namespace UI;
using Engine::Vec2;
using Engine::Vec3;

namespace {

class RectTransformTest : public UiTesting::UiFixture {
protected:
    // Without a parent the rectangle goes under the canvas. The cast is unchecked and relies on
    // CreateUIObject giving its objects a RectTransform.
    RectTransform& AddRect(const char* name, Engine::GameObject* parent = nullptr) {
        return static_cast<RectTransform&>(
            CreateUIObject(name, parent ? parent : canvasObject).GetTransform());
    }
    RectTransform& CanvasRect() { return canvas->GetRectTransform(); }
};

void ExpectCorners(const RectTransform& rect, Vec2 min, Vec2 max) {
    // Corner 0 is the bottom-left and corner 2 the top-right, which is enough to pin down a
    // rectangle that is not rotated.
    const std::array<Vec3, 4> corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, min.x, 1e-3f);
    EXPECT_NEAR(corners[0].y, min.y, 1e-3f);
    EXPECT_NEAR(corners[2].x, max.x, 1e-3f);
    EXPECT_NEAR(corners[2].y, max.y, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectanglesOnTwoScreenSizes) {
    // A badge in the top-right corner with its pivot there, a full-width bar along the bottom and a
    // centred panel with its pivot at the bottom-left.
    RectTransform& badge = AddRect("badge");
    badge.SetAnchors(Vec2(1), Vec2(1));
    badge.SetPivot(Vec2(1));
    badge.SetSizeDelta(Vec2(200, 100));
    badge.SetAnchoredPosition(Vec2(-20, -30));

    RectTransform& bar = AddRect("bar");
    bar.SetAnchors(Vec2(0, 0), Vec2(1, 0));
    bar.SetPivot(Vec2(0.5f, 0));
    // Across stretched anchors the size delta is added to the parent's width: -40 leaves 20 free
    // on each side once the bar is centred by its pivot.
    bar.SetSizeDelta(Vec2(-40, 150));
    bar.SetAnchoredPosition(Vec2(0, 10));

    RectTransform& panel = AddRect("panel");
    panel.SetPivot(Vec2(0));
    panel.SetSizeDelta(Vec2(400, 300));
    // The anchors stay at the canvas centre, so a corner pivot at (-200, -150) centres the 400 ×
    // 300 panel.
    panel.SetAnchoredPosition(Vec2(-200, -150));

    struct Case {
        int width, height;
        float scale;  // expected canvas scale factor
    };
    // Half the reference size halves everything; a taller phone keeps the scale and grows the canvas.
    for (const Case& c : {Case{1080, 1920, 1}, Case{540, 960, 0.5f}, Case{1080, 2340, 1}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Engine::Screen::SetSize(c.width, c.height);
        Frame();
        const float w = static_cast<float>(c.width);
        const float h = static_cast<float>(c.height);
        const float s = c.scale;
        EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), s);
        ExpectCorners(CanvasRect(), Vec2(0), Vec2(w, h));
        // World corners are in pixels, so the authored distances are scaled: the right edge is 20
        // units in, the left edge 20 + 200 = 220 units.
        ExpectCorners(badge, Vec2(w - 220 * s, h - 130 * s), Vec2(w - 20 * s, h - 30 * s));
        ExpectCorners(bar, Vec2(20 * s, 10 * s), Vec2(w - 20 * s, 160 * s));
        ExpectCorners(panel, Vec2(w / 2 - 200 * s, h / 2 - 150 * s), Vec2(w / 2 + 200 * s, h / 2 + 150 * s));
        // The anchored values are what was authored, whatever the screen.
        EXPECT_EQ(badge.GetAnchoredPosition(), Vec2(-20, -30));
        // Sizes are in canvas units. At 540 pixels and scale 0.5 the canvas is 1080 wide, so the
        // bar is 1040.
        EXPECT_EQ(bar.GetSize(), Vec2(w / s - 40, 150));
    }
}

TEST_F(RectTransformTest, ScalerModesMeetOtherAspectsAsDocumented) {
    auto& scaler = *canvasObject->GetComponent<CanvasScaler>();
    struct Case {
        ScreenMatchMode mode;
        float match;
        Vec2 screen;
        float scale;
    };
    // Width and height ratios against the reference decide the scale. On 1920 × 1080 they are 1.78
    // and 0.5625; Expand takes the smaller, Shrink the larger. Matching uses the width at 0 and
    // the height at 1. Halfway it blends them by multiplication: 0.5 and 2 give 1, where a plain
    // average would give 1.25.
    const Case cases[] = {
        {ScreenMatchMode::Expand, 0.5f, {1920, 1080}, 1080.0f / 1920.0f},  // the reference fits inside
        {ScreenMatchMode::Shrink, 0.5f, {1920, 1080}, 1920.0f / 1080.0f},
        {ScreenMatchMode::MatchWidthOrHeight, 0, {540, 1920}, 0.5f},
        {ScreenMatchMode::MatchWidthOrHeight, 1, {540, 1920}, 1},
        {ScreenMatchMode::MatchWidthOrHeight, 0.5f, {540, 3840}, 1},  // halving and doubling cancel
    };
    for (const Case& c : cases) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.GetScaleFor(c.screen, 96), c.scale, 1e-5f);
    }
    // A floor on the unit's size in points: a phone on its side (844 x 390 points at 3 pixels each)
    // keeps units of a third of a point where the reference would have shrunk them to a fifth.
    scaler.screenMatchMode = ScreenMatchMode::Expand;
    scaler.minimumUnitPoints = 1.0f / 3;
    // 288 dots per inch are 3 pixels per point, so a third of a point is 1 pixel. Expand alone
    // would give 1170 / 1920, about 0.61.
    EXPECT_NEAR(scaler.GetScaleFor({2532, 1170}, 288), 1, 1e-5f);
    EXPECT_NEAR(scaler.GetScaleFor({1170, 2532}, 288), 1170.0f / 1080, 1e-5f)
        << "upright it is above the floor";
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    // In this mode the configured factor is returned whatever the screen size.
    EXPECT_EQ(scaler.GetScaleFor(Vec2(123, 456), 96), 2);
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
    RectTransform& parent = AddRect("parent");
    parent.SetSizeDelta(Vec2(400, 200));
    RectTransform& topEdge = AddRect("top", &parent.GetGameObject());
    topEdge.SetAnchors(Vec2(0.5f, 1), Vec2(0.5f, 1));
    topEdge.SetSizeDelta(Vec2(50, 20));
    topEdge.SetAnchoredPosition(Vec2(0, -10));
    RectTransform& filler = AddRect("fill", &parent.GetGameObject());
    filler.SetAnchors(Vec2(0), Vec2(1));
    filler.SetSizeDelta(Vec2(-20));
    RectTransform& inner = AddRect("inner", &filler.GetGameObject());
    inner.SetAnchors(Vec2(1, 0), Vec2(1, 0));
    inner.SetSizeDelta(Vec2(10));

    parent.SetSizeDelta(Vec2(400, 600));

    EXPECT_EQ(topEdge.GetAnchoredPosition(), Vec2(0, -10));
    // The parent's top edge is now 300 above its centre; 10 below that is 290.
    EXPECT_EQ(Vec2(topEdge.GetLocalPosition()), Vec2(0, 290));
    // Stretched over 400 × 600 with a delta of -20 on both axes.
    EXPECT_EQ(filler.GetSize(), Vec2(380, 580));
    EXPECT_EQ(Vec2(inner.GetLocalPosition()), Vec2(190, -290));  // still on the filler's bottom-right corner
}

TEST_F(RectTransformTest, PivotChangeKeepsTheAnchoredPositionAndMovesTheRectangle) {
    RectTransform& rect = AddRect("rect");
    rect.SetSizeDelta(Vec2(100, 50));
    rect.SetAnchoredPosition(Vec2(10, 20));
    rect.SetPivot(Vec2(0, 1));
    EXPECT_EQ(rect.GetAnchoredPosition(), Vec2(10, 20));
    // The rectangle is given relative to its pivot: with the pivot at the top-left it runs from x
    // 0 to 100 and from y -50 to 0.
    EXPECT_EQ(rect.GetRect(), (Rect{0, -50, 100, 50}));
}

TEST_F(RectTransformTest, ReparentKeepsTheScreenPlacement) {
    RectTransform& a = AddRect("a");
    a.SetAnchoredPosition(Vec2(100, 0));
    RectTransform& b = AddRect("b");
    b.SetAnchoredPosition(Vec2(-100, 0));
    RectTransform& child = AddRect("child", &a.GetGameObject());
    child.SetAnchoredPosition(Vec2(5, 5));
    const Vec3 before = child.GetWorldCorners()[0];
    child.GetGameObject().SetParent(&b.GetGameObject());
    const Vec3 after = child.GetWorldCorners()[0];
    EXPECT_NEAR(after.x, before.x, 1e-3f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    // The child stands at 100 + 5 = 105 from the canvas centre; measured from b at -100 that is
    // 205. The anchored value changes so that the corners need not.
    EXPECT_NEAR(child.GetAnchoredPosition().x, 205, 1e-3f);
    EXPECT_NEAR(child.GetAnchoredPosition().y, 5, 1e-3f);
}

TEST_F(RectTransformTest, ObjectThatBecomesARectangleLaysOutItsRectangleChildren) {
    Engine::GameObject& holder = Engine::GameObject::Create("holder", canvasObject);  // a plain transform
    RectTransform& child = AddRect("child", &holder);
    child.SetAnchors(Vec2(0), Vec2(1));
    child.SetSizeDelta(Vec2(-10));
    EXPECT_EQ(child.GetSize(), Vec2(-10));  // stretched over an empty parent: just the size delta
    holder.UseTransform<RectTransform>().SetSizeDelta(Vec2(300, 200));
    // The child follows its parent's new size with no call of its own: 300 - 10 and 200 - 10.
    EXPECT_EQ(child.GetSize(), Vec2(290, 190));
    EXPECT_EQ(child.GetRect(), (Rect{-145, -95, 290, 190}));
}

TEST_F(RectTransformTest, ScreenPointsConvertThroughRotationAndScale) {
    RectTransform& rect = AddRect("rotated");
    rect.SetSizeDelta(Vec2(200, 100));
    rect.SetLocalEulerAngles(Vec3(0, 0, 90));
    rect.SetLocalScale(Vec3(2));
    // Centre of the canvas; the rectangle now stands upright and twice as big: 200 wide, 400 tall.
    const Vec2 centre(540, 960);
    struct Case {
        Vec2 screen;
        bool inside;
    };
    // From the centre the turned rectangle reaches 100 sideways and 200 up, so 90 and 190 fall
    // inside, 110 and 210 outside.
    for (const Case& c : {Case{centre + Vec2(0, 190), true}, Case{centre + Vec2(90, 0), true},
                          Case{centre + Vec2(110, 0), false}, Case{centre + Vec2(0, 210), false}}) {
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rect, c.screen), c.inside)
            << c.screen.x << "," << c.screen.y;
    }
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, centre + Vec2(0, 100), local));
    // After the quarter turn the local x axis points up the screen, and the scale of 2 halves the
    // distance: 100 up becomes 50 along x.
    EXPECT_NEAR(local.x, 50, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);

    rect.SetLocalScale(Vec3(0));
    // A scale of zero cannot be inverted, so there is no local point to give and the call reports
    // failure.
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, centre, local));
}

}  // namespace
