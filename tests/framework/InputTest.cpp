/*
 * Drives a simulated pointer through whole frames and checks which down, stay and up events come
 * out, then calls the touch pad's handlers directly to check the values it hands out. The handlers
 * are plain functions without a fixture to write to, so they share one global list that is emptied
 * before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Events.hpp"
#include "framework/input/InputManager.hpp"
#include "framework/input/Touchpad.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Subscriptions.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/support/FrameworkFixture.hpp"
#include "tests/support/PointerScene.hpp"

using namespace Pellum;
using Engine::Vec2;

namespace {

std::vector<std::string> g_events;
void OnDown() {
    g_events.push_back("down");
}
void OnStay() {
    g_events.push_back("stay");
}
void OnUp() {
    g_events.push_back("up");
}

// A full-screen touch pad on a canvas, and the input manager, as the scene has them.
class InputTest : public Testing::FrameworkFixture {
public:
    InputTest() {
        Engine::Input::Reset();
        Engine::Screen::SetSize(1080, 1920);
        touchpad = &Testing::BuildPointerScene();
        g_events.clear();
        listening.Add(Events::PointerDown, Handler(&OnDown));
        listening.Add(Events::PointerStay, Handler(&OnStay));
        listening.Add(Events::PointerUp, Handler(&OnUp));
    }
    ~InputTest() override { Engine::Input::Reset(); }
    // Sets the pointer before running the frame, so that this frame already works with the new
    // state.
    void FrameWithPointer(bool held, Vec2 at = {500, 900}) {
        Engine::Input::SetPointer(at, held);
        Frame();
    }

    Pellum::UI::Touchpad* touchpad = nullptr;
    Engine::Subscriptions listening;
};

TEST_F(InputTest, APressHeldForThreeFramesGivesDownStayStayAndUpAfterRelease) {
    FrameWithPointer(false);
    EXPECT_TRUE(g_events.empty()) << "no events while the pointer stays up";
    // The pad hears the press in the input phase; the manager may see it one frame later.
    for (int i = 0; i < 4; ++i) FrameWithPointer(true);
    FrameWithPointer(false);
    FrameWithPointer(false);
    FrameWithPointer(false);
    // Stops the test on a short list, because front() and back() on an empty vector are undefined.
    // Four is one down, two stays and one up.
    ASSERT_GE(g_events.size(), 4u);
    EXPECT_EQ(g_events.front(), "down");
    EXPECT_EQ(g_events.back(), "up");
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "down"), 1);
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "up"), 1);
    EXPECT_GE(std::count(g_events.begin(), g_events.end(), "stay"), 2);
}

TEST_F(InputTest, TouchpadHandsOutEachDragAndEachMovementOnce) {
    touchpad->horizontalSensitivity = 2;
    touchpad->OnPointerDown({});
    ::UI::PointerEventData drag;
    drag.delta = {5, 3};
    touchpad->OnDrag(drag);
    // Reading uses the value up, so each getter is called twice: the drag flag falls to false, and
    // the horizontal 5 * 2 = 10 falls to 0.
    EXPECT_TRUE(touchpad->IsDraging());
    EXPECT_FALSE(touchpad->IsDraging());
    EXPECT_FLOAT_EQ(touchpad->GetHorizontal(), 10);
    EXPECT_FLOAT_EQ(touchpad->GetHorizontal(), 0);
    EXPECT_FLOAT_EQ(touchpad->GetVertical(), 3);
    EXPECT_FLOAT_EQ(touchpad->GetVertical(), 0);
}

}  // namespace
