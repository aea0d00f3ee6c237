/*
 * Checks the sizes that images, labels and layout elements ask for, mostly through LayoutUtility,
 * which combines the answers of the components on one object. The fixture registers a sprite with
 * known size and borders, so the image figures can be worked out by hand. Text widths depend on
 * the font, so they are compared with what the label itself reports.
 */
#include <gtest/gtest.h>

#include "platform/ui/ClickEvent.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/LayoutElement.hpp"
#include "platform/ui/Sprites.hpp"
#include "platform/ui/Text.hpp"
#include "tests/ui/UiFixture.hpp"

using namespace UI;
using Engine::Vec2;

namespace {

class LayoutTest : public UiTesting::UiFixture {
protected:
    LayoutTest() { Sprites::Register("coin", Vec2(64, 60), Engine::Vec4(8, 6, 10, 4)); }
    // Sprites are registered through static calls and outlive the fixture object, so they are
    // removed before another test runs.
    ~LayoutTest() override { Sprites::Clear(); }
};

TEST_F(LayoutTest, ImagesSizeThemselvesFromTheirSprite) {
    Image& image = AddImage("coin", Vec2(500, 500), Vec2(10, 10));
    image.sprite = "coin";
    image.SetNativeSize();
    EXPECT_EQ(image.GetRectTransform().GetSize(), Vec2(64, 60));
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(image.GetRectTransform()), 64);
    image.type = ImageType::Sliced;  // a sliced image likes just its borders
    // Left and right borders give 8 + 10 = 18, bottom and top give 6 + 4 = 10; the sprite's own 64
    // × 60 no longer counts.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(image.GetRectTransform()), 18);
    EXPECT_EQ(LayoutUtility::GetPreferredHeight(image.GetRectTransform()), 10);

    image.type = ImageType::Simple;
    image.sprite = "not registered";
    image.SetNativeSize();
    // A name that is not registered falls back to 100 × 100, unlike an empty name, which prefers a
    // width of 0.
    EXPECT_EQ(image.GetRectTransform().GetSize(), Vec2(100, 100));
    image.sprite.clear();
    EXPECT_EQ(image.GetPreferredWidth(), 0);

    image.SetFillAmount(1.5f);
    // Fill amounts are clamped to 0..1 by the setter, so 1.5 reads back as 1 and -1 as 0.
    EXPECT_EQ(image.GetFillAmount(), 1);
    image.SetFillAmount(-1);
    EXPECT_EQ(image.GetFillAmount(), 0);
}

TEST_F(LayoutTest, LayoutElementOverridesTheGraphicOnlyWhereItIsSet) {
    Engine::GameObject& object = CreateUIObject("label", canvasObject);
    auto& label = object.AddComponent<Text>();
    label.fontSize = 40;
    label.SetText("1500");
    auto& element = object.AddComponent<LayoutElement>();
    const auto& rect = label.GetRectTransform();
    const float textWidth = label.GetPreferredWidth();

    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), textWidth);  // nothing set: the label decides
    element.preferredWidth = 10;
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 10);  // higher priority wins even when smaller
    element.minWidth = 30;
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), 30);  // never below the minimum
    element.SetEnabled(false);
    // A disabled element drops out of the calculation although its values of 10 and 30 are still
    // set.
    EXPECT_EQ(LayoutUtility::GetPreferredWidth(rect), textWidth);
    EXPECT_EQ(LayoutUtility::GetPreferredHeight(rect), label.GetPreferredHeight());
}

}  // namespace
