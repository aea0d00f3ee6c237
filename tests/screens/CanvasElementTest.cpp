/*
 * Drives a minimal canvas screen through its show and hide cycle and checks which hooks run, in
 * what order and at what time. A test adds probe screens, starts the canvas, then steps time with
 * Frame or Advance. The probes write their hooks to one log in the fixture, and TakeLog empties
 * it, so an expectation sees just what happened since the previous take. Screens have to be added
 * before StartCanvas, because that is where they are created, subscribed and hidden.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/camera/StateMachineCamera.hpp"
#include "framework/ui/CanvasElement.hpp"
#include "framework/ui/CanvasManager.hpp"
#include "platform/render/Camera.hpp"
#include "tests/screens/ScreensFixture.hpp"

using namespace ScreensTesting;
using Pellum::UI::CanvasElement;
using Pellum::UI::CanvasManager;
using Log = std::vector<std::string>;

namespace {

// Logs its hooks; shows on RequestSettingsPopUp and hides on SettingsPopUpShown.
class ProbeScreen : public CanvasElement {
public:
    // The parameter hides the member of the same name, so the initialiser binds the member
    // reference to the caller's log.
    explicit ProbeScreen(Log& log) : log(log) {}

    void Subscribe() override {
        log.push_back("subscribe");
        subscriptions.Add(Pellum::Events::RequestSettingsPopUp, this, &CanvasElement::Show);
        subscriptions.Add(Pellum::Events::SettingsPopUpShown, this, &CanvasElement::Hide);
    }

protected:
    void OnCreate() override {
        CanvasElement::OnCreate();
        log.push_back("create");
    }
    void OnStartShowing() override { log.push_back("startShow"); }
    void OnFinishShowing() override { log.push_back("finishShow"); }
    void OnStartHiding() override { log.push_back("startHide"); }
    void OnFinishHiding() override { log.push_back("finishHide"); }

private:
    Log& log;
};

class CanvasElementTest : public ScreensFixture {
protected:
    ProbeScreen& AddScreen(float showTime, float hideTime, bool startActive = true) {
        GameObject& object = BuildUIObject("Probe", canvasObject);
        // The active state is set before the component is added, so with startActive false the
        // screen joins an object that is already inactive.
        object.SetActive(startActive);
        ProbeScreen& screen = object.AddComponent<ProbeScreen>(log);
        screen.showTime = showTime;
        screen.hideTime = hideTime;
        return screen;
    }
    // The canvas with its manager, finished as a scene load finishes it, and one frame run (screens
    // switch from inside frames, where the last frame's time is known).
    void StartCanvas() {
        canvasObject->AddComponent<CanvasManager>();
        FinishCanvas();
        Frame();
    }
    Log TakeLog() { return std::exchange(log, {}); }

    Log log;
};

TEST_F(CanvasElementTest, TheCanvasManagerCreatesSubscribesAndHidesEveryScreenActiveOrNot) {
    ProbeScreen& active = AddScreen(0, 0, true);
    ProbeScreen& inactive = AddScreen(0, 0, false);
    StartCanvas();
    // A screen is subscribed before the next one is created. The hiding at start leaves no
    // startHide or finishHide in the log.
    EXPECT_EQ(TakeLog(), (Log{"create", "subscribe", "create", "subscribe"}));
    EXPECT_FALSE(active.IsShown());
    EXPECT_FALSE(inactive.IsShown());
    EXPECT_EQ(canvasObject->GetComponent<CanvasManager>()->GetCanvasElements().size(), 2u);
    EXPECT_EQ(active.GetCanvasManager(), canvasObject->GetComponent<CanvasManager>());

    // Both probes answer the event, so a screen whose object began inactive was subscribed as
    // well.
    Pellum::Events::RequestSettingsPopUp.Call();
    EXPECT_TRUE(active.IsShown());
    EXPECT_TRUE(inactive.IsShown());
}

TEST_F(CanvasElementTest, ShowingAShownScreenTouchesNeitherItsHooksNorItsTimer) {
    ProbeScreen& screen = AddScreen(0.5f, 0);
    StartCanvas();
    TakeLog();
    screen.Show();
    Advance(0.2f);
    screen.Show();
    EXPECT_EQ(TakeLog(), (Log{"startShow"}));
    // 0.2 + 0.35 = 0.55 s passes the 0.5 s show time. A timer restarted by the second call would
    // be due at 0.7 s, and finishShow would be missing here.
    Advance(0.35f);  // the first show's timer, not restarted by the second call
    EXPECT_EQ(TakeLog(), (Log{"finishShow"}));
}

TEST_F(CanvasElementTest, HidingDuringTheShowTimeCancelsTheFinishOfShowing) {
    ProbeScreen& screen = AddScreen(0.5f, 0.3f);
    StartCanvas();
    TakeLog();
    screen.Show();
    Advance(0.2f);
    screen.Hide();
    EXPECT_EQ(TakeLog(), (Log{"startShow", "startHide"}));
    EXPECT_TRUE(screen.IsShown());  // still up while hiding
    // One second takes the clock past both the 0.3 s hide and the end of the cancelled 0.5 s show,
    // so a surviving show timer would add a finishShow.
    Advance(1);
    EXPECT_EQ(TakeLog(), (Log{"finishHide"}));
    EXPECT_FALSE(screen.IsShown());
}

TEST_F(CanvasElementTest, ShowingDuringTheHideTimeIsIgnoredAndTheScreenStillGoes) {
    ProbeScreen& screen = AddScreen(0, 0.3f);
    StartCanvas();
    screen.Show();
    Frame();
    TakeLog();
    screen.Hide();
    Advance(0.1f);
    screen.Show();
    // 0.4 s after Hide, the 0.3 s hide has run out. The Show at 0.1 s neither logged a startShow
    // nor stopped the hide.
    Advance(0.3f);
    EXPECT_EQ(TakeLog(), (Log{"startHide", "finishHide"}));
    EXPECT_FALSE(screen.IsShown());
}

TEST_F(CanvasElementTest, AZeroShowTimeFinishesOnTheNextFrameNeverInsideShow) {
    ProbeScreen& screen = AddScreen(0, 0);
    StartCanvas();
    TakeLog();
    screen.Show();
    EXPECT_EQ(TakeLog(), (Log{"startShow"}));
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"finishShow"}));
    screen.Hide();
    EXPECT_TRUE(screen.IsShown());
    Frame();
    EXPECT_EQ(TakeLog(), (Log{"startHide", "finishHide"}));
    EXPECT_FALSE(screen.IsShown());
}

TEST_F(CanvasElementTest, TimersRunOnUnscaledTimeWhileTheGameIsPaused) {
    ProbeScreen& screen = AddScreen(0.5f, 0);
    StartCanvas();
    TakeLog();
    // With a time scale of 0 scaled time stands still, so finishShow can arrive only if the timer
    // counts unscaled time.
    Engine::GetTime().timeScale = 0;
    screen.Show();
    Advance(0.6f);
    EXPECT_EQ(TakeLog(), (Log{"startShow", "finishShow"}));
}

TEST_F(CanvasElementTest, InstantShowAndHideRunBothHooksAtOnceAndCancelPendingTimers) {
    ProbeScreen& screen = AddScreen(0.5f, 0.5f);
    StartCanvas();
    TakeLog();
    screen.Show();
    screen.InstantHide();
    EXPECT_FALSE(screen.IsShown());
    screen.InstantShow();
    EXPECT_EQ(TakeLog(), (Log{"startShow", "startHide", "finishHide", "startShow", "finishShow"}));
    // Long enough for the 0.5 s timer of the first Show to have fired had InstantHide left it
    // pending.
    Advance(1);
    EXPECT_EQ(TakeLog(), Log{});
}

TEST_F(CanvasElementTest, TheCentreOfTheViewMapsToTheCentreOfTheCanvasTimesItsScale) {
    Engine::Screen::SetSize(540, 960);  // half the reference: the canvas scales by 0.5
    ProbeScreen& screen = AddScreen(0, 0);
    StartCanvas();
    Frame();
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.GetTransform().SetPosition(Vec3(0, 10, -10));
    // From (0, 10, -10), ten steps along (0, -1, 1) reach the origin, so the point asked for lies
    // in the centre of the view. The expected 270 and 480 are half of 540 and 960.
    cameraObject.GetTransform().SetRotation(Engine::Math::LookRotation(Vec3(0, -1, 1), Vec3(0, 1, 0)));
    cameraObject.AddComponent<Render::Camera>();
    cameraObject.AddComponent<Pellum::Core::StateMachineCamera>();
    const Vec3 position = screen.GetRectWorldSpacePositionFromWorldSpacePoint(Vec3(0, 0, 0));
    EXPECT_NEAR(position.x, 270, 1e-3);
    EXPECT_NEAR(position.y, 480, 1e-3);
    EXPECT_EQ(position.z, 0);
}

}  // namespace
