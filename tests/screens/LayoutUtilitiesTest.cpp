/*
 * Checks the sizing and placing helpers of the interface against positions worked out by hand. Two
 * fixtures share the work: one starts with an empty horizontal row that tests fill before
 * finishing the canvas, the other builds a complete title bar and finishes it at once. A test then
 * changes a text, an alignment, a neighbour or the screen size, lets the helper react, and reads
 * positions, widths or scales back. Expected values that depend on the font are computed from the
 * label's own preferred width, so they hold for whatever glyph widths the text has.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "framework/ui/FitBetween.hpp"
#include "framework/ui/LandscapeRect.hpp"
#include "framework/ui/LayoutGroups.hpp"
#include "framework/ui/TextHolders.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "tests/screens/ScreensFixture.hpp"

using namespace ScreensTesting;
using namespace Pellum::UI;
using Align = IBaseLayoutGroup::Align;

namespace {

class LayoutUtilitiesTest : public ScreensFixture {
protected:
    // Builds the row but leaves the canvas unfinished, so that tests can still add items and set
    // fields. Each test has to call FinishCanvas itself before it checks a layout.
    LayoutUtilitiesTest() {
        rowObject = &BuildUIObject("Row", canvasObject);
        row = &rowObject->AddComponent<BaseHorizontalLayoutGroup>();
    }
    // An item that likes to be `width` wide, standing at y = 7.
    Pellum::Core::Base& AddItem(float width) {
        GameObject& object = BuildUIObject("Item", rowObject);
        object.AddComponent<UI::LayoutElement>().preferredWidth = width;
        // The x of 999 is a value no expected layout gives, so an item the row failed to move
        // would show up. The y of 7 must survive, because a horizontal row may change x only.
        RectOf(object).SetAnchoredPosition(Vec2(999, 7));
        Pellum::Core::Base& item = object.AddComponent<Pellum::Core::Base>();
        // The order of these calls is the order from left to right in the row.
        row->elements.emplace_back(&item);
        return item;
    }

    GameObject* rowObject = nullptr;
    BaseHorizontalLayoutGroup* row = nullptr;
};

TEST_F(LayoutUtilitiesTest, ARowPlacesItsItemsByAlignmentAndKeepsTheirHeight) {
    Pellum::Core::Base& price = AddItem(60);
    Pellum::Core::Base& icon = AddItem(40);
    row->spacing = 10;
    FinishCanvas();
    // 60 + 10 + 40: the spacing counts between the two items, not at the outer ends.
    EXPECT_FLOAT_EQ(row->GetTotalWidth(), 110);
    EXPECT_FLOAT_EQ(row->GetPreferredWidth(), 110);

    // Expected x of both item centres, measured from the row's origin, for one alignment.
    struct Case {
        Align align;
        float priceX;
        float iconX;
    };
    // Center starts the 110 wide row at -55, so price sits at -55 + 30 = -25 and icon at -55 + 60
    // + 10 + 20 = 35. Left starts at 0, which gives 30 and 60 + 10 + 20 = 90. Right ends at 0,
    // which gives icon -20 and price -40 - 10 - 30 = -80.
    for (const Case c :
         {Case{Align::Center, -25, 35}, Case{Align::Left, 30, 90}, Case{Align::Right, -80, -20}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        row->align = c.align;
        row->UpdateLayout();
        EXPECT_FLOAT_EQ(price.GetAnchoredPositionX(), c.priceX);
        EXPECT_FLOAT_EQ(icon.GetAnchoredPositionX(), c.iconX);
        EXPECT_FLOAT_EQ(icon.GetAnchoredPositionY(), 7);
    }
    // An unknown alignment leaves the row alone.
    row->align = static_cast<Align>(7);
    // None of the three alignments puts price at 1 (they give -25, 30 and -80), so finding 1
    // afterwards proves that the row did not touch it.
    price.SetAnchoredPositionX(1);
    row->UpdateLayout();
    EXPECT_FLOAT_EQ(price.GetAnchoredPositionX(), 1);
}

TEST_F(LayoutUtilitiesTest, ASingleItemSitsOnTheOriginOrStartsThere) {
    Pellum::Core::Base& only = AddItem(50);
    row->spacing = 10;
    FinishCanvas();
    // With one item the spacing of 10 must not count: centred, the item is at 0, and aligned left
    // its centre is at half its width, 50 / 2 = 25. Spacing added after the last item would shift
    // the centred result by 5.
    row->UpdateLayotAlignCenter();
    EXPECT_FLOAT_EQ(only.GetAnchoredPositionX(), 0);
    row->UpdateLayotAlignLeft();
    EXPECT_FLOAT_EQ(only.GetAnchoredPositionX(), 25);
}

TEST_F(LayoutUtilitiesTest, AResizableHolderIsItsTextsWidthPlusTheMargin) {
    UI::Text& label = BuildText("Count", canvasObject);
    auto& holder = label.GetGameObject().AddComponent<ResizableTextHolder>();
    holder.text = &label;
    holder.additionalSize = 24;
    FinishCanvas();
    // An empty text has no width, so the margin of 24 is all that remains.
    holder.SetText("");
    EXPECT_FLOAT_EQ(holder.GetRectWidth(), 24);
    holder.SetText("1.2K");
    EXPECT_EQ(label.GetText(), "1.2K");
    // Guards the next check, which would prove little if the label measured nothing.
    EXPECT_GT(label.GetPreferredWidth(), 0);
    EXPECT_FLOAT_EQ(holder.GetRectWidth(), label.GetPreferredWidth() + 24);
}

TEST_F(LayoutUtilitiesTest, TheSecondHolderReLaysOutItsRow) {
    UI::Text& label = BuildText("Price", rowObject);
    auto& textItem = label.GetGameObject().AddComponent<Pellum::Core::Base>();
    // The text goes into the row before the icon, so it is the left item in the expected positions
    // below.
    row->elements.emplace_back(&textItem);
    Pellum::Core::Base& icon = AddItem(40);
    auto& holder = label.GetGameObject().AddComponent<ResizableTextHolder2>();
    holder.text = &label;
    holder.layoutGroup = row;
    FinishCanvas();
    // The test never calls UpdateLayout: setting the text through the holder has to measure the
    // label and then lay out the row.
    holder.SetText("1250");
    const float w = label.GetPreferredWidth();
    // The row is w + 40 wide without spacing and centred, so it starts at -(w + 40) / 2. Whatever
    // w is, this comes to -20 for the text and w / 2 for the icon.
    EXPECT_FLOAT_EQ(textItem.GetAnchoredPositionX(), w / 2 - (w + 40) / 2);
    EXPECT_FLOAT_EQ(icon.GetAnchoredPositionX(), w + 20 - (w + 40) / 2);
}

TEST_F(LayoutUtilitiesTest, ATextAndItsIconCentreTogetherWhicheverSideTheTextIsOn) {
    FinishCanvas();
    for (const bool textAtLeft : {true, false}) {
        SCOPED_TRACE(textAtLeft);
        // Each pass builds its own pair under the canvas that is already finished, which is why
        // the pair gets its own FinishBuild below, after its fields are set.
        GameObject& pairObject = BuildUIObject("Pair", canvasObject);
        UI::Text& label = BuildText("Label", &pairObject, "");
        auto& text = label.GetGameObject().AddComponent<BaseText>();
        UI::Image& iconImage = BuildImage("Icon", &pairObject, Vec2(40, 40));
        auto& icon = iconImage.GetGameObject().AddComponent<Pellum::Core::Base>();
        auto& pair = pairObject.AddComponent<TextWithImage>();
        pair.leftComponent = textAtLeft ? static_cast<Pellum::Core::Base*>(&text) : &icon;
        pair.rightComponent = textAtLeft ? static_cast<Pellum::Core::Base*>(&icon) : &text;
        pair.distanceBetween = 10;
        pairObject.FinishBuild();
        pair.SetText("+25");
        // The pair is given two plain left and right components and no hint which is the text, so
        // it has to find that out itself.
        EXPECT_EQ(pair.GetText(), &text);
        EXPECT_EQ(pair.IsTextAtLeft(), textAtLeft);
        const float t = label.GetPreferredWidth();
        // Half of the whole group: text, gap of 10 and icon of 40. For a text 50 wide this is 50.
        // Text on the left then lies at 25 - 50 = -25 and the icon at 50 - 20 = 30; with the sides
        // swapped both signs flip.
        const float half = (t + 10 + 40) / 2;
        const float textX = textAtLeft ? t / 2 - half : half - t / 2;
        const float iconX = textAtLeft ? half - 20 : 20 - half;
        EXPECT_FLOAT_EQ(text.GetAnchoredPositionX(), textX);
        EXPECT_FLOAT_EQ(icon.GetAnchoredPositionX(), iconX);
    }
}

TEST_F(LayoutUtilitiesTest, TypedTextShowsMarkupWholeAndEndsOnTheFullText) {
    UI::Text& label = BuildText("Typed", canvasObject);
    auto& text = label.GetGameObject().AddComponent<BaseText>();
    FinishCanvas();
    text.SetText(42);
    EXPECT_EQ(label.GetText(), "42");
    // Five visible characters in 0.5 s make 0.1 s for each, as the tags take no time of their own.
    // Typing the tags letter by letter would show a broken "<b" at the start.
    text.Sequence({text.TweenText("<b>Hi</b> yo", 0.5f)});
    Advance(0.1f);  // one or two of the five visible characters
    EXPECT_TRUE(label.GetText().starts_with("<b>H")) << label.GetText();
    // Brings the total to 0.6 s, past the end of the tween.
    Advance(0.5f);
    EXPECT_EQ(label.GetText(), "<b>Hi</b> yo");
}

// A title between a button at the top left and a counter at the top right that grows leftward.
class FitBetweenTest : public ScreensFixture {
protected:
    // Unlike the row fixture this one finishes the canvas itself, so tests start from a complete
    // bar and only change the text, the counter's width or its visibility. The screen is 1080
    // wide, so the title's authored centre is x 540.
    FitBetweenTest() {
        GameObject& button = BuildImage("Button", canvasObject, Vec2(130, 130)).GetGameObject();
        Place(button, {0, 1}, {0.5f, 0.5f}, {105, -100});  // x 40..170
        counter = &BuildImage("Counter", canvasObject, Vec2(240, 92)).GetGameObject();
        // The pivot at the right edge keeps that edge at 1040 when the width changes. A counter of
        // 240 begins at 800, one of 380 at 660.
        Place(*counter, {1, 1}, {1, 0.5f}, {-40, -100});  // right edge at 1040
        title = &BuildText("Title", canvasObject, "LEVEL 1");
        title->fontSize = 64;
        Place(title->GetGameObject(), {0.5f, 1}, {0.5f, 0.5f}, {0, -100});
        // Wider than the gap in the test cases: at full scale around 540 this box would reach 840,
        // while the gap beside a counter of 240 ends at 780. The fit therefore has to adapt the
        // box to the text as well as move it.
        RectOf(title->GetGameObject()).SetSizeDelta({600, 100});
        auto& fit = title->GetGameObject().AddComponent<FitBetween>();
        fit.left = &button;
        fit.right = counter;
        fit.spacing = 20;
        FinishCanvas();
    }
    static void Place(GameObject& object, Vec2 anchor, Vec2 pivot, Vec2 position) {
        UI::RectTransform& rect = RectOf(object);
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
    }
    // The title's extent along x on the screen.
    std::pair<float, float> GetTitleSpan() {
        // Corners 0 and 2 are opposite ones, and being world positions they include the title's
        // scale, which the preferred width does not.
        const auto corners = RectOf(title->GetGameObject()).GetWorldCorners();
        return {corners[0].x, corners[2].x};
    }

    GameObject* counter = nullptr;
    UI::Text* title = nullptr;
};

TEST_F(FitBetweenTest, TheTitleStaysCentredWhileItFitsThenMovesAndShrinksIntoTheGap) {
    struct Case {
        const char* text;
        float counterWidth;
    };
    // All cases run on the same title, so each one also starts from the place and scale the case
    // before left behind. The gap runs from 190 to 780, 640, 780, 600 and 320 in turn.
    for (const Case c : {Case{"LEVEL 1", 240}, Case{"LEVEL 25", 380}, Case{"LEVEL 99999", 240},
                         Case{"LEVEL 99999", 420}, Case{"LEVEL 99999", 700}}) {
        SCOPED_TRACE(std::string(c.text) + " beside a counter " + std::to_string(c.counterWidth) + " wide");
        title->SetText(c.text);
        RectOf(*counter).SetSizeDelta({c.counterWidth, 92});
        Frame();

        const float gapMin = 170 + 20;
        const float gapMax = 1040 - c.counterWidth - 20;
        const float width = title->GetPreferredWidth();
        const auto [left, right] = GetTitleSpan();
        EXPECT_GE(left, gapMin - 0.01f);
        EXPECT_LE(right, gapMax + 0.01f);
        const float scale = title->GetTransform().GetLocalScale().x;
        // Around 540 the title can only use twice the shorter side. Beside a counter of 240 that
        // is 2 * min(350, 240) = 480. Beside one of 700 it is negative, since the gap ends at 320,
        // left of the centre, so this branch cannot be taken.
        if (width <= 2 * std::min(540 - gapMin, gapMax - 540)) {
            EXPECT_NEAR((left + right) / 2, 540, 0.01f) << "fits where it was authored";
            EXPECT_FLOAT_EQ(scale, 1);
        } else if (width <= gapMax - gapMin) {
            EXPECT_FLOAT_EQ(scale, 1) << "moved, not shrunk";
            // In every case the counter's side is the tighter one, so the shortest move is to the
            // left until the right edge touches the gap's end.
            EXPECT_NEAR(right, gapMax, 0.01f) << "moved the least way";
        } else {
            EXPECT_NEAR(right - left, gapMax - gapMin, 0.01f) << "shrunk to the gap";
        }
    }
}

TEST_F(FitBetweenTest, AHiddenNeighbourLeavesItsSideFree) {
    title->SetText("LEVEL 99999");
    RectOf(*counter).SetSizeDelta({700, 92});
    Frame();
    // Makes sure that the title really was shrunk first; otherwise the full scale below would say
    // nothing about recovering.
    ASSERT_LT(title->GetTransform().GetLocalScale().x, 1);

    counter->SetActive(false);
    Frame();
    const auto [left, right] = GetTitleSpan();
    EXPECT_NEAR((left + right) / 2, 540, 0.01f);
    EXPECT_FLOAT_EQ(title->GetTransform().GetLocalScale().x, 1);
}

}  // namespace

// The component's own fields hold the landscape placement, while the portrait one is whatever the
// rect was authored with. The component has to remember the authored values before it first
// overwrites them, or the way back would have nothing to restore.
TEST_F(LayoutUtilitiesTest, ALandscapeRectMovesOnItsSideAndBackUpright) {
    GameObject& button = BuildUIObject("Play", canvasObject);
    RectOf(button).SetAnchorMin(Vec2(0.5f, 0));
    RectOf(button).SetAnchorMax(Vec2(0.5f, 0));
    RectOf(button).SetAnchoredPosition(Vec2(262, 150));
    auto& landscape = button.AddComponent<LandscapeRect>();
    landscape.anchorMin = landscape.anchorMax = Vec2(1, 0);
    landscape.anchoredPosition = Vec2(-300, 150);
    FinishCanvas();
    Frame();
    EXPECT_EQ(RectOf(button).GetAnchoredPosition(), Vec2(262, 150))
        << "upright it stays where it was authored";

    // Wider than high now, so the next frame has to switch to the landscape values.
    Engine::Screen::SetSize(1920, 1080);
    Frame();
    EXPECT_EQ(RectOf(button).GetAnchorMin(), Vec2(1, 0));
    EXPECT_EQ(RectOf(button).GetAnchoredPosition(), Vec2(-300, 150));

    button.SetActive(false);
    Engine::Screen::SetSize(1080, 1920);
    // No frame runs between this line and the checks, so activating the object must itself apply
    // the placement. Waiting for the next update would show the button in the wrong place first.
    button.SetActive(true);  // turned back while hidden: right when shown again
    EXPECT_EQ(RectOf(button).GetAnchorMax(), Vec2(0.5f, 0));
    EXPECT_EQ(RectOf(button).GetAnchoredPosition(), Vec2(262, 150));
}

// The size has to be worked out from the label's original 56 on each new text, not from the last
// shrunken size, or the final short price would stay small.
TEST_F(LayoutUtilitiesTest, ALabelWithARoomShrinksToItButNotBelowItsSmallestSize) {
    UI::Text& label = BuildText("Price", canvasObject);
    label.fontSize = 56;
    auto& price = label.GetGameObject().AddComponent<BaseText>();
    price.maxWidth = 250;
    price.minFontSize = 41;
    FinishCanvas();

    price.SetText("40");
    EXPECT_EQ(label.fontSize, 56) << "a short price keeps its size";
    price.SetText("10000003");
    EXPECT_LT(label.fontSize, 56);
    EXPECT_LE(label.GetPreferredWidth(), 250);
    // The lower bound of 225 rejects a shrink that overshoots, such as dropping straight to the
    // smallest size for a text that needs less.
    EXPECT_GT(label.GetPreferredWidth(), 250 * 0.9f) << "no smaller than it needs";
    price.SetText("2147483647");
    EXPECT_EQ(label.fontSize, 41) << "the smallest size, where even that is too wide";
    price.SetText("55");
    EXPECT_EQ(label.fontSize, 56) << "back to its own size";
}
