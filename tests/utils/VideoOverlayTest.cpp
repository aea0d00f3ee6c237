/*
 * Drives the on-screen finger and stamp overlays with pointer input, a key press and game events,
 * then checks scale, position, sprite and fade after set times. Input is global, so the fixture
 * resets it around each test. A helper runs one frame with the button up or down, and Advance then
 * lets the animations play. Most waits end a little before or after an animation does, so the
 * checks don't hang on an exact frame.
 */
#include <gtest/gtest.h>

#include "framework/core/Events.hpp"
#include "framework/ui/VideoFollowFinger.hpp"
#include "framework/ui/VideoPositionsFinger.hpp"
#include "framework/ui/VideoStamp.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Layers.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/support/FrameworkFixture.hpp"

using namespace Pellum;
using Engine::GameObject;
using Engine::Vec2;

namespace {

class VideoOverlayTest : public Testing::FrameworkFixture {
public:
    VideoOverlayTest() { Engine::Input::Reset(); }
    ~VideoOverlayTest() override { Engine::Input::Reset(); }
    void FrameWithButton(bool held, Vec2 at = {300, 400}) {
        Engine::Input::SetPointer(at, held);
        Frame();
        Engine::Input::EndFrame();  // no event system here to close the frame's edges
    }
    // The rect transform is put in place before the finger is added, and the finger's fields are
    // set before FinishBuild. A finger shown only on press therefore starts hidden, at scale 0,
    // before its first frame.
    template <class Finger>
    Finger& MakeFinger(bool showOnlyOnPress) {
        GameObject& object = GameObject::Build("Finger");
        object.UseTransform<::UI::RectTransform>();
        object.SetLayer(Engine::Layers::NameToLayer("UI"));
        auto& finger = object.AddComponent<Finger>();
        finger.showOnlyOnPress = showOnlyOnPress;
        finger.toggleShowOnlyOnPressKeyCode = Engine::KeyCode::T;
        object.FinishBuild();
        return finger;
    }
};

TEST_F(VideoOverlayTest, AnImageFingerShownOnlyOnPressAppearsWhileTheButtonIsDown) {
    auto& finger = MakeFinger<Pellum::UI::VideoFollowFingerImage>(true);
    finger.image = &finger.GetGameObject().AddComponent<::UI::Image>();
    finger.pressedSprite = "pressed";
    finger.unpressedSprite = "released";
    EXPECT_EQ(finger.GetScaleX(), 0);

    FrameWithButton(false);
    EXPECT_EQ(finger.GetScaleX(), 0);
    // The finger follows the pointer even while hidden, so it is already in the right place when a
    // press makes it appear.
    EXPECT_FLOAT_EQ(finger.GetPositionX(), 300);
    FrameWithButton(true);
    EXPECT_EQ(finger.GetScaleX(), 1);
    EXPECT_EQ(finger.image->GetSprite(), "pressed");
    FrameWithButton(false);
    EXPECT_EQ(finger.GetScaleX(), 0);
    EXPECT_EQ(finger.image->GetSprite(), "released");

    // The key is seen by the next frame, which turns showOnlyOnPress off. After that a release
    // leaves the finger at scale 1 instead of hiding it.
    Engine::Input::PressKey(Engine::KeyCode::T);
    FrameWithButton(false);
    EXPECT_FALSE(finger.showOnlyOnPress);
    FrameWithButton(true);
    FrameWithButton(false);
    EXPECT_EQ(finger.GetScaleX(), 1);
}

TEST_F(VideoOverlayTest, APressDuringTheUnpressRestartsWithAProportionalTime) {
    auto& finger = MakeFinger<Pellum::UI::VideoFollowFingerScale>(false);
    finger.scale = 0.5f;
    finger.time = 1;
    FrameWithButton(true);  // down to 0.5 over 1 s
    Advance(1.1f);
    EXPECT_NEAR(finger.GetScaleX(), 0.5f, 1e-3f);

    FrameWithButton(false);  // back up to 1 over 1 s
    // Half of the release time has passed. The checks ask only for a value between the two ends,
    // so they hold for different easing curves.
    Advance(0.5f);
    const float midway = finger.GetScaleX();
    EXPECT_GT(midway, 0.5f);
    EXPECT_LT(midway, 1);

    FrameWithButton(true);  // the way still to go takes its share of the time
    // The distance left divided by the full distance of 0.5, times the press time of 1 s. If
    // midway were 0.75, the new press would take 0.25 / 0.5 = 0.5 s.
    const float remaining = (midway - 0.5f) / 0.5f;
    // At 70% of that time the finger must still be moving, and just after the whole of it the
    // finger must have arrived. Together the two checks pin down the shortened time from both
    // sides.
    Advance(remaining * 0.7f);
    EXPECT_GT(finger.GetScaleX(), 0.5f + 1e-3f);
    Advance(remaining * 0.3f + 0.05f);
    EXPECT_NEAR(finger.GetScaleX(), 0.5f, 1e-3f);
}

TEST_F(VideoOverlayTest, AScaleFingerShownOnlyOnPressComesBackOnTheNextPress) {
    auto& finger = MakeFinger<Pellum::UI::VideoFollowFingerScale>(true);
    finger.time = 0.1f;
    FrameWithButton(true);
    Advance(0.3f);
    FrameWithButton(false);
    Advance(1);
    EXPECT_EQ(finger.GetScaleX(), 0);
    // The finger hides through its scale alone and its object stays active, ready for the next
    // press.
    EXPECT_TRUE(finger.GetGameObject().IsActiveSelf());

    FrameWithButton(true);  // appears at full size and presses down again
    // The press animation may already have taken a step in this frame, so the scale is only
    // required to be near 1.
    EXPECT_GT(finger.GetScaleX(), 0.9f);
    Advance(0.3f);
    // The test leaves scale unset, so 0.7 is the component's default pressed size.
    EXPECT_NEAR(finger.GetScaleX(), 0.7f, 1e-3f);
}

TEST_F(VideoOverlayTest, APositionsFingerTravelsPressesAndComesBack) {
    GameObject& start = GameObject::Create("Start");
    start.GetTransform().SetPosition({0, 0, 0});
    GameObject& press = GameObject::Create("Press");
    press.GetTransform().SetPosition({100, 0, 0});
    GameObject& object = GameObject::Build("Finger");
    auto& finger = object.AddComponent<Pellum::UI::VideoPositionsFinger>();
    finger.startPosition = &start;
    finger.pressPosition = &press;
    finger.moveToPositionTime = 0.5f;
    object.FinishBuild();
    // Moved away from both marks, so that the jump to x = 0 on enabling can be seen.
    object.GetTransform().SetPosition({50, 0, 0});
    finger.SetEnabled(false);
    finger.SetEnabled(true);  // every enable starts at the start mark
    EXPECT_FLOAT_EQ(finger.GetPositionX(), 0);

    Events::PointerDown.Call();
    // Just past the travel time of 0.5 s, so the finger has reached the press mark.
    Advance(0.55f);
    EXPECT_NEAR(finger.GetPositionX(), 100, 1e-3f);
    Advance(1.5f);  // pressed, let go and back
    EXPECT_NEAR(finger.GetPositionX(), 0, 1e-3f);
    EXPECT_NEAR(finger.GetScaleX(), 1, 1e-3f);
}

TEST_F(VideoOverlayTest, TheSuccessStampPopsAfterAWinAndHidesAtTheNextReset) {
    GameObject& screen = ::UI::CreateUIObject("Success");
    GameObject& background = ::UI::CreateUIObject("Background", &screen);
    // The background's own alpha is 0.6, and the fade has to return to this value and not to 1.
    background.AddComponent<::UI::Image>().color.a = 0.6f;
    GameObject& stamp = ::UI::CreateUIObject("Stamp", &screen);
    auto& success = screen.AddComponent<Pellum::UI::VideoSuccess>();
    success.background = &background.AddComponent<Core::Base>();
    success.stamp = &stamp.AddComponent<Core::Base>();
    success.showTime = 0.5f;
    success.hideTime = 0.2f;
    // Subscribed while the screen is still active. The screen is then switched off, so the success
    // event has to reach an inactive object and show it.
    success.Subscribe();
    success.InstantHide();
    screen.SetActive(false);

    Events::GameSucceed.Call();
    EXPECT_TRUE(success.IsShown());
    EXPECT_EQ(success.stamp->GetScaleX(), 0);
    EXPECT_EQ(success.background->GetFade(), 0);
    // At 0.65 s the stamp is still waiting, as its pop begins at 0.5 + 0.2 = 0.7 s. The next step
    // goes on to 1.15 s, when it has reached full size.
    Advance(0.5f + 0.15f);
    EXPECT_EQ(success.stamp->GetScaleX(), 0);  // waits 0.2 s after the show time
    Advance(0.5f);
    EXPECT_NEAR(success.stamp->GetScaleX(), 1, 1e-3f);
    EXPECT_NEAR(success.background->GetFade(), 0.6f, 1e-3f);

    Events::AfterGenerationReset.Call();
    // Longer than the hide time of 0.2 s, so the screen has finished hiding.
    Advance(0.3f);
    EXPECT_FALSE(success.IsShown());
}

}  // namespace
