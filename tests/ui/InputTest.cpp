/*
 * Feeds synthetic pointer, key and touch events into the static Input state and reads them back
 * through its getters. A test sets state, checks it within the same frame, then calls Frame() from
 * the fixture to end that frame. Down and up edges and movement deltas last until that call, while
 * held buttons, held keys and resting fingers survive it. The order of setter, check and Frame()
 * is therefore the substance of each test.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.hpp"
#include "tests/ui/UiFixture.hpp"

using Engine::Input;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vec2;

namespace {

class InputTest : public UiTesting::UiFixture {};

TEST_F(InputTest, PointerEdgesLastOneFrame) {
    struct Step {
        bool held;
        // Expected answers of GetMouseButtonDown, GetMouseButton and GetMouseButtonUp, in that
        // order.
        bool down, stays, up;
    };
    const Step steps[] = {{true, true, true, false},
                          {true, false, true, false},
                          {false, false, false, true},
                          {false, false, false, false}};
    for (const Step& step : steps) {
        Input::SetPointer(Vec2(10, 20), step.held);
        EXPECT_EQ(Input::GetMouseButtonDown(0), step.down);
        EXPECT_EQ(Input::GetMouseButton(0), step.stays);
        EXPECT_EQ(Input::GetMouseButtonUp(0), step.up);
        // Ends the frame after the checks; called before them, it would wipe the edges they look
        // for.
        Frame();
    }
    EXPECT_EQ(Input::GetMousePosition(), Vec2(10, 20));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, KeysByCodeAndByName) {
    Input::PressKey(KeyCode::Escape);
    Input::SetKey(KeyCode::Space, true);
    // PressKey is a whole tap: both edges show in the same frame, yet the key does not count as
    // held. Space, set with SetKey, stays held after the frame.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyDown("space"));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    struct Case {
        const char* name;
        KeyCode key;
    };
    for (const Case& c :
         {Case{"a", KeyCode::A}, Case{"Z", KeyCode::Z}, Case{"7", KeyCode::Alpha7},
          Case{"Alpha0", KeyCode::Alpha0}, Case{"escape", KeyCode::Escape}, Case{"Return", KeyCode::Return},
          Case{"enter", KeyCode::Return}, Case{"F12", KeyCode::F12}, Case{"no such key", KeyCode::None},
          Case{"", KeyCode::None}}) {
        EXPECT_EQ(Input::KeyFromName(c.name), c.key) << c.name;
    }
    Input::PressKey(KeyCode::None);  // ignored, never "held"
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
}

TEST_F(InputTest, TouchPhasesFollowTheFinger) {
    Input::TouchDown(4, Vec2(10, 10));
    ASSERT_EQ(Input::GetTouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchMove(4, Vec2(15, 10));
    Input::TouchMove(4, Vec2(15, 18));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Moves within one frame add up: from (10, 10) through (15, 10) to (15, 18) gives (5, 8).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(5, 8));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vec2(0));
    Input::TouchUp(4, Vec2(15, 18));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    // The lifted finger stayed readable as Ended for the rest of its frame and leaves the list
    // here.
    EXPECT_EQ(Input::GetTouchCount(), 0);
    Input::TouchMove(4, Vec2(1, 1));  // a finger that is not down is ignored
    EXPECT_EQ(Input::GetTouchCount(), 0);
}

}  // namespace
