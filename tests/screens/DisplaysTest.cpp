/*
 * Checks the small display widgets on their own: progress bars, level label, sweep and floating
 * text. The tests build a widget under the canvas, call FinishCanvas without a canvas manager,
 * then set values and read back width, fill, text or position as time advances. The floating text
 * is the exception: it comes from a pool, which its test sets up and tears down itself.
 */
#include <gtest/gtest.h>

#include "framework/pool/PoolsManager.hpp"
#include "game/ui/Blick.hpp"
#include "game/ui/GameScreenTypes.hpp"
#include "game/ui/InfoText.hpp"
#include "game/ui/LevelText.hpp"
#include "game/ui/ProgressBars.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "tests/screens/GameScreensFixture.hpp"

using namespace ScreensTesting;
using namespace Vossary::UI;

namespace {

class DisplaysTest : public GameScreensFixture {
protected:
    ProgressBarWidthChange& MakeWidthBar() {
        GameObject& object = BuildUIObject("Bar", canvasObject);
        auto& bar = object.AddComponent<ProgressBarWidthChange>();
        bar.startWidth = 100;
        bar.endWidth = 500;
        return bar;
    }
};

TEST_F(DisplaysTest, AWidthBarForcesAtOnceAndAnimatesOnFromWhereItStands) {
    ProgressBarWidthChange& bar = MakeWidthBar();
    FinishCanvas();
    bar.SetProgressForce(0.5f);  // a race starts half-way
    // Progress maps linearly onto the width: 100 + 0.5 * (500 - 100) = 300.
    EXPECT_FLOAT_EQ(bar.GetRectWidth(), 300);
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.5f);

    bar.SetProgress(1);
    Advance(0.1f);
    const float reached = bar.GetProgress();
    EXPECT_GT(reached, 0.5f);
    EXPECT_LT(reached, 1);
    bar.SetProgress(0);  // continues from the width reached, not from the first target
    Frame();
    // One frame after the turn the bar is just below the width it had reached. A jump to either
    // target would break one of these two bounds.
    EXPECT_LT(bar.GetProgress(), reached);
    EXPECT_GT(bar.GetProgress(), 0.5f);
    Advance(0.25f);
    EXPECT_FLOAT_EQ(bar.GetRectWidth(), 100);
}

TEST_F(DisplaysTest, AFillBarIgnoresTheForcedSetAndJumpsOnAChange) {
    UI::Image& image = BuildImage("Fill", canvasObject);
    auto& bar = image.GetGameObject().AddComponent<ProgressBarFill>();
    FinishCanvas();
    image.SetFillAmount(0.2f);
    // The forced set leaves the fill at 0.2, while the ordinary set below takes effect in the same
    // call, with no animation.
    bar.SetProgressForce(0.5f);
    EXPECT_FLOAT_EQ(bar.GetProgress(), 0.2f);
    bar.SetProgress(0.75f);
    EXPECT_FLOAT_EQ(image.GetFillAmount(), 0.75f);
}

TEST_F(DisplaysTest, TheLevelLabelShowsTheLevelEachTimeItIsEnabled) {
    // The stored level counts from zero, so 4 is shown as 5.
    store.SetInt("level", 4);
    UI::Text& withPrefix = BuildText("Level", canvasObject);
    withPrefix.GetGameObject().AddComponent<LevelText>();
    UI::Text& bare = BuildText("Number", canvasObject);
    bare.GetGameObject().AddComponent<LevelText>().withLevelPrefix = false;
    FinishCanvas();
    EXPECT_EQ(withPrefix.GetText(), "LEVEL 5");
    EXPECT_EQ(bare.GetText(), "5");
    store.SetInt("level", 5);
    // The label doesn't follow the store by itself. It takes up the new value when the object is
    // switched off and on again.
    withPrefix.GetGameObject().SetActive(false);
    withPrefix.GetGameObject().SetActive(true);
    EXPECT_EQ(withPrefix.GetText(), "LEVEL 6");
}

TEST_F(DisplaysTest, TheSweepRestartsWithItsStartDelayWhenReenabled) {
    GameObject& object = BuildUIObject("Blick", canvasObject);
    auto& blick = object.AddComponent<Blick>();
    blick.fromX = -100;
    blick.toX = 100;
    blick.time = 0.5f;
    blick.startDelay = 0.2f;
    blick.delay = 0.3f;
    FinishCanvas();
    EXPECT_FLOAT_EQ(blick.GetAnchoredPositionX(), -100);
    Advance(0.15f);
    EXPECT_FLOAT_EQ(blick.GetAnchoredPositionX(), -100);
    // At 0.75 s the first sweep, from 0.2 to 0.7 s, is over, and the 0.3 s pause holds the widget
    // at toX until 1.0 s.
    Advance(0.6f);  // the first sweep has ended and waits
    EXPECT_FLOAT_EQ(blick.GetAnchoredPositionX(), 100);
    Advance(0.4f);  // the second sweep is under way
    EXPECT_LT(blick.GetAnchoredPositionX(), 100);
    object.SetActive(false);
    object.SetActive(true);
    EXPECT_FLOAT_EQ(blick.GetAnchoredPositionX(), -100);
    // A single sequence means the interrupted sweep was dropped and doesn't run beside the new
    // one.
    EXPECT_EQ(blick.GetSequences().size(), 1u);
}

TEST_F(DisplaysTest, FloatingTextsPlayOnceAndGoBackToTheirPool) {
    // The document below names its components by type, so the types are registered before the pool
    // is asked for an element.
    RegisterGameScreenTypes();
    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
    assets.Clear();
    assets.AddDocument("pooled/InfoText", R"({"template": {"name": "InfoText", "layer": "UI",
        "transform": {"type": "RectTransform"}, "components": [{"type": "Text"}, {"type": "InfoText"}]}})");
    Pellum::Pool::PoolsManager::Initialize();
    for (const bool rising : {true, false}) {
        SCOPED_TRACE(rising);
        InfoText& info = Pellum::Pool::PoolsManager::RetrieveElement<InfoText>();
        info.SetText("15$");
        EXPECT_EQ(info.GetGameObject().GetComponent<UI::Text>()->GetText(), "15$");
        // The start is read again on each pass, so the rise is measured from where this element
        // stands now, whatever the previous pass did.
        const Vec2 start = info.GetAnchoredPosition();
        rising ? info.AnimateTranslateFade() : info.AnimateScaleFade();
        Advance(0.75f);
        if (rising) {
            EXPECT_GT(info.GetAnchoredPositionY(), start.y + 125);  // near the top of its rise
        } else {
            EXPECT_FLOAT_EQ(info.GetScaleX(), 1);
        }
        EXPECT_TRUE(info.GetGameObject().IsActiveSelf());
        Advance(0.5f);
        // 1.25 s after the start the animation has ended, and the element has switched itself off
        // and left the pool's active list without a call from the test.
        EXPECT_FALSE(info.GetGameObject().IsActiveSelf());
        EXPECT_TRUE(Pellum::Pool::PoolsManager::GetActiveElements<InfoText>().empty());
    }
    // The fixture cleans up the pool and the assets only after AddBoard, which this test doesn't
    // call.
    Pellum::Pool::PoolsManager::Shutdown();
    assets.Clear();
}

}  // namespace
