/*
 * Checks the button styles and toggles through simulated pointer input on a canvas. MakeButton
 * builds a hit area with a separate visual, a test sets its options, and FinishCanvas completes
 * the setup before the pointer is used. Pointer and Click go in by canvas position, so they also
 * exercise which image catches the press, and Advance lets the animations run before colours,
 * positions and scales are compared. The clicks counter receives the buttons' click events.
 */
#include <gtest/gtest.h>

#include "framework/ui/ButtonStyles.hpp"
#include "framework/ui/ToogleButtons.hpp"
#include "tests/screens/ScreensFixture.hpp"

using namespace ScreensTesting;
using namespace Pellum::UI;
using Engine::Color;

namespace {

const Color Green{0, 1, 0, 1};
const Color Grey{0.5f, 0.5f, 0.5f, 1};

// Holds the button builder and the click counter. The two pointer positions belong to the layout
// built here and have to change along with it.
class ButtonsTest : public ScreensFixture {
protected:
    // A button at (540, 500) on the canvas: its own image is the hit area, a child image the visual.
    template <class T>
    T& MakeButton() {
        UI::Image& hitArea = BuildImage("Button", canvasObject, Vec2(200, 100));
        // The anchored position counts from the canvas centre at (540, 960), so 460 down gives
        // (540, 500), the same as buttonCentre.
        RectRectAt(hitArea.GetGameObject(), Vec2(0, -460));
        UI::Image& visual = BuildImage("Visual", &hitArea.GetGameObject(), Vec2(200, 100));
        visual.color = Green;
        T& button = hitArea.GetGameObject().template AddComponent<T>();
        button.target = &visual;
        // The listener is a function without captures plus the address it works on, so the counter
        // has to outlive the button's events.
        button.onClick.Add({&clicks, [](int& count) { ++count; }});
        return button;
    }
    static void RectRectAt(GameObject& object, Vec2 anchored) {
        RectOf(object).SetAnchoredPosition(anchored);
    }
    UI::Graphic& Visual(BaseButton& button) { return *button.target; }

    const Vec2 buttonCentre{540, 500};
    const Vec2 elsewhere{540, 1500};
    int clicks = 0;
};

TEST_F(ButtonsTest, OnlyTheButtonsOwnImageCatchesThePointer) {
    ButtonColor& button = MakeButton<ButtonColor>();
    FinishCanvas();
    EXPECT_TRUE(button.IsInteractable());
    // The visual covers the hit area completely and would take the press itself. The test doesn't
    // clear the flag, so the button has done it for its target.
    EXPECT_FALSE(Visual(button).raycastTarget);
    Click(buttonCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonsTest, ReleasingOutsideRunsTheReleaseButRaisesNoClick) {
    ButtonColor& button = MakeButton<ButtonColor>();
    FinishCanvas();
    Pointer(buttonCentre, true);
    Advance(0.3f);
    ExpectColorNear(Visual(button).color, button.pressedColor);
    // Moves away with the pointer still down; the release then happens outside, where it must undo
    // the pressed colour without counting as a click.
    Pointer(elsewhere, true);
    Pointer(elsewhere, false);
    Advance(0.3f);
    ExpectColorNear(Visual(button).color, Green);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonsTest, TheShakeNeverDriftsFromTheFirstRestPosition) {
    ButtonScale& button = MakeButton<ButtonScale>();
    FinishCanvas();
    // The rest position is remembered from the first shake. Taking the current position each time
    // would let interrupted shakes add up to a lasting offset.
    const float x0 = button.GetAnchoredPositionX();
    button.Shake();
    Advance(0.1f);
    button.Shake();  // snaps the first to its end, then starts over from x0
    Advance(0.05f);
    button.Shake();
    Advance(0.5f);
    EXPECT_FLOAT_EQ(button.GetAnchoredPositionX(), x0);

    // Moved after its first shake, it still shakes around the first rest position.
    button.SetAnchoredPositionX(x0 + 100);
    button.Shake();
    Advance(0.5f);
    // The 100 units added above are gone: the shake ends at the remembered position, so a button
    // that has shaken once can't simply be moved by setting its position.
    EXPECT_FLOAT_EQ(button.GetAnchoredPositionX(), x0);
}

TEST_F(ButtonsTest, DuringAnEntryAnimationTheButtonIgnoresThePointerCompletely) {
    ButtonScale& button = MakeButton<ButtonScale>();
    FinishCanvas();
    // Delay 0.5 s, then 0.3 s of growing. The visual drops to scale zero at once, so it doesn't
    // show during the delay.
    button.AnimateScaleShow(0.5f, 0.3f, Tweening::Ease::OutBack);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_EQ(Visual(button).GetTransform().GetLocalScale(), Vec3(0));
    Advance(0.6f);  // growing now: it may be under the pointer, but it takes no press
    Click(buttonCentre);
    EXPECT_EQ(clicks, 0);
    // At 0.9 s the animation, which ends at 0.8 s, is over and the button takes presses again.
    Advance(0.3f);
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_EQ(Visual(button).GetTransform().GetLocalScale(), Vec3(1));
    Click(buttonCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonsTest, TheFadeShowBringsTheVisualInFromTransparent) {
    ButtonScale& button = MakeButton<ButtonScale>();
    FinishCanvas();
    button.AnimateFadeShow(0.2f, 0.2f);
    // Only alpha changes; the colour itself is kept, so the fade can end on the exact original
    // value.
    EXPECT_EQ(Visual(button).color, Color(0, 1, 0, 0));
    Advance(0.5f);
    EXPECT_EQ(Visual(button).color, Green);
    EXPECT_TRUE(button.IsInteractable());
}

TEST_F(ButtonsTest, ThePulseLoopsUntilReplaced) {
    ButtonScale& button = MakeButton<ButtonScale>();
    FinishCanvas();
    button.Pulse(1.2f, 0.25f);
    // The second argument is the time for one direction, so 0.25 s reaches the peak and a whole
    // cycle takes 0.5 s.
    Advance(0.25f);
    EXPECT_NEAR(Visual(button).GetTransform().GetLocalScale().x, 1.2f, 0.02f);
    Advance(1.0f);  // two whole cycles later: back at the peak
    EXPECT_NEAR(Visual(button).GetTransform().GetLocalScale().x, 1.2f, 0.02f);
    EXPECT_TRUE(button.ContainsSequence(BaseButton::PulseSequenceID));
    button.Pulse(1.5f, 0.25f);
    // A new pulse takes the place of the old one under the same id; two running together would
    // fight over the scale.
    EXPECT_EQ(button.GetSequences().size(), 1u);
}

TEST_F(ButtonsTest, PressStylesAnimateAndResetTheirTarget) {
    ButtonPress& press = MakeButton<ButtonPress>();
    // Has to be set before FinishCanvas, as the raised rest position is applied during setup.
    press.offset = Vec2(0, 12);
    FinishCanvas();
    EXPECT_EQ(RectOf(press.target->GetGameObject()).GetAnchoredPosition(), Vec2(0, 12));
    Pointer(buttonCentre, true);
    Advance(0.2f);
    // The offset describes the released state: pressing moves the visual from (0, 12) to its base
    // position at zero.
    EXPECT_EQ(RectOf(press.target->GetGameObject()).GetAnchoredPosition(), Vec2(0, 0));
    Pointer(buttonCentre, false);
    Advance(0.2f);
    EXPECT_EQ(RectOf(press.target->GetGameObject()).GetAnchoredPosition(), Vec2(0, 12));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonsTest, TheActivationFlagChangesColoursOnlyAndSurvivesReenabling) {
    InactiveButtonColor& button = MakeButton<InactiveButtonColor>();
    UI::Image& icon = BuildImage("Icon", &button.GetGameObject());
    icon.raycastTarget = false;
    // Each entry is a graphic with its activated and its deactivated colour.
    button.graphics = {{&icon, Green, Grey}};
    FinishCanvas();
    EXPECT_EQ(icon.color, Green);
    button.SetIsButtonActivated(false);
    EXPECT_EQ(icon.color, Grey);
    EXPECT_FALSE(button.IsButtonActivated());
    Click(buttonCentre);
    EXPECT_EQ(clicks, 1);  // still clickable
    button.GetGameObject().SetActive(false);
    button.GetGameObject().SetActive(true);
    // The state is kept across disabling, and enabling shows it again instead of falling back to
    // the activated colour.
    EXPECT_EQ(icon.color, Grey);
}

// A toggle over a plain flag, as the game's sound and vibration toggles are over their managers.
class FlagToogle : public SimpleToogleButton {
public:
    // The base class calls this on a click to change the model and asks IsToogleOn for the state
    // to show, so the flag lives here and not in the visuals.
    void OnToogle() override { on = !on; }
    bool IsToogleOn() override { return on; }
    bool on = true;
};

TEST_F(ButtonsTest, ASimpleToogleShowsItsModelWhenEnabledAndAnimatesOnClick) {
    // The track is both the hit area and the holder whose colour changes, so the knob lying on top
    // must not catch the pointer.
    UI::Image& track = BuildImage("Toogle", canvasObject, Vec2(200, 100));
    RectOf(track.GetGameObject()).SetAnchoredPosition(Vec2(0, -460));
    UI::Image& knob = BuildImage("Knob", &track.GetGameObject(), Vec2(80, 80));
    knob.raycastTarget = false;
    auto& toogle = track.GetGameObject().AddComponent<FlagToogle>();
    toogle.kob = &knob.GetGameObject().AddComponent<Pellum::Core::Base>();
    toogle.holder = &track.GetGameObject().AddComponent<Pellum::Core::Base>();
    toogle.kobToogleOnPosition = Vec2(50, 0);
    toogle.kobToogleOffPosition = Vec2(-50, 0);
    FinishCanvas();
    EXPECT_EQ(knob.color, toogle.kobToogleOnColor);
    // Already in place without Advance: the first showing jumps to the model's state and doesn't
    // animate.
    EXPECT_EQ(RectOf(knob.GetGameObject()).GetAnchoredPosition(), Vec2(50, 0));
    EXPECT_EQ(track.color, toogle.holderToogleOnColor);

    Click(buttonCentre);
    EXPECT_FALSE(toogle.on);
    // The model has flipped at the click, while the visuals need the animation time; the extra
    // 0.05 s gets past the last frame.
    Advance(SimpleToogleButton::AnimationTime + 0.05f);
    ExpectColorNear(knob.color, toogle.kobToogleOffColor);
    EXPECT_EQ(RectOf(knob.GetGameObject()).GetAnchoredPosition(), Vec2(-50, 0));
    ExpectColorNear(track.color, toogle.holderToogleOffColor);

    // A change made elsewhere shows the next time the toggle is enabled.
    toogle.on = true;
    track.GetGameObject().SetActive(false);
    track.GetGameObject().SetActive(true);
    EXPECT_EQ(RectOf(knob.GetGameObject()).GetAnchoredPosition(), Vec2(50, 0));
}

}  // namespace
