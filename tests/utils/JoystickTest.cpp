/*
 * Calls the pointer handlers of the joysticks and of UIPointerMoveDirection directly with events
 * made by At, so neither input nor frames are involved. The joystick tests share a template
 * fixture and compare the axis values with the anchored positions of the base and stick. The
 * direction tests read static state, which their fixture resets.
 */
#include <gtest/gtest.h>

#include "framework/core/Base.hpp"
#include "framework/ui/Joysticks.hpp"
#include "framework/ui/UIPointerMoveDirection.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/support/FrameworkFixture.hpp"

using namespace Pellum;
using Engine::Vec2;

namespace {

::UI::PointerEventData At(Vec2 position, Vec2 delta = Vec2(0)) {
    ::UI::PointerEventData data;
    data.position = position;
    data.delta = delta;
    return data;
}

// A joystick rectangle centred at (500, 500) on the screen, with its base and stick as children.
template <class Stick>
class JoystickTest : public Testing::FrameworkFixture {
public:
    JoystickTest() {
        Engine::GameObject& area = ::UI::CreateUIObject("Joystick");
        // With this centre, an anchored position is the screen position minus 500 on each axis.
        area.GetTransform().SetPosition({500, 500, 0});
        visualBase = &::UI::CreateUIObject("Base", &area).AddComponent<Core::Base>();
        visualStick = &::UI::CreateUIObject("Stick", &area).AddComponent<Core::Base>();
        joystick = &area.AddComponent<Stick>();
        // The joystick moves and hides these two objects, so they are assigned before a test sends
        // its first event.
        joystick->joystickBase = visualBase;
        joystick->joystickStick = visualStick;
    }

    Core::Base* visualBase = nullptr;
    Core::Base* visualStick = nullptr;
    Stick* joystick = nullptr;
};

using FixedJoystickTest = JoystickTest<Pellum::UI::FixedJoystick>;
using FollowJoystickTest = JoystickTest<Pellum::UI::FollowJoystick>;

TEST_F(FixedJoystickTest, TheStickStaysWithinTheRadiusAndCentresOnRelease) {
    joystick->maxValueInRect = 100;
    joystick->OnPointerDown(At({520, 480}));
    // The finger is 300 right of the press, but the stick stops at the radius of 100. The base
    // sits at 520 - 500 = 20, which puts the stick at 120.
    joystick->OnDrag(At({820, 480}));

    EXPECT_FLOAT_EQ(joystick->GetHorizontal(), 1);
    EXPECT_FLOAT_EQ(joystick->GetVertical(), 0);
    EXPECT_FLOAT_EQ(visualBase->GetAnchoredPosition().x, 20);
    EXPECT_FLOAT_EQ(visualStick->GetAnchoredPosition().x, 120);

    // 50 pixels below the press on a radius of 100 gives -0.5.
    joystick->OnDrag(At({520, 430}));  // within the radius: followed exactly
    EXPECT_FLOAT_EQ(joystick->GetVertical(), -0.5f);

    joystick->OnPointerUp(At({520, 430}));
    EXPECT_FLOAT_EQ(joystick->GetHorizontal(), 0);
    EXPECT_FLOAT_EQ(joystick->GetVertical(), 0);
    EXPECT_FALSE(joystick->IsPointerDown());
}

TEST_F(FollowJoystickTest, TheBaseIsPulledAlongOneRadiusBehindTheFinger) {
    joystick->maxValueInPixels = 100;
    joystick->OnPointerDown(At({500, 500}));
    // The finger is 300 away and the radius is 100, so the base moves the remaining 200, from 500
    // to 700. The stick stays under the finger at 800 - 500 = 300.
    joystick->OnDrag(At({800, 500}));

    EXPECT_FLOAT_EQ(joystick->startPositionPixels.x, 700);
    EXPECT_FLOAT_EQ(joystick->startPositionPixels.y, 500);
    EXPECT_FLOAT_EQ(joystick->GetHorizontal(), 1);
    EXPECT_FLOAT_EQ(visualBase->GetAnchoredPosition().x, 200);
    EXPECT_FLOAT_EQ(visualStick->GetAnchoredPosition().x, 300);

    joystick->OnDrag(At({750, 500}));  // back inside the radius: the base stays
    EXPECT_FLOAT_EQ(joystick->startPositionPixels.x, 700);
    // The finger is 50 pixels from the base at 700, half the radius.
    EXPECT_FLOAT_EQ(joystick->GetHorizontal(), 0.5f);
}

TEST_F(FollowJoystickTest, EachDragIsReportedOnceAndVisualsShowOnlyWhileTouched) {
    joystick->showVisualWhenTouch = true;
    // The component was already enabled when the flag was set, so it is switched off and on to
    // make its enabling code apply the flag.
    joystick->SetEnabled(false);
    joystick->SetEnabled(true);
    EXPECT_FALSE(visualBase->GetGameObject().IsActiveSelf());

    joystick->OnPointerDown(At({500, 500}));
    EXPECT_TRUE(visualStick->GetGameObject().IsActiveSelf());
    joystick->OnDrag(At({510, 500}));
    // Reading the flag also clears it, so a second reader in the same drag would get false.
    EXPECT_TRUE(joystick->IsDraging());
    EXPECT_FALSE(joystick->IsDraging());

    joystick->OnPointerUp(At({510, 500}));
    EXPECT_FALSE(visualBase->GetGameObject().IsActiveSelf());
}

TEST_F(FixedJoystickTest, ARadiusOfZeroReadsAsCentred) {
    joystick->maxValueInRect = 0;
    joystick->OnPointerDown(At({500, 500}));
    // The drag is 100 pixels long, but with no radius to divide by the axis has to read 0 instead
    // of infinity or NaN.
    joystick->OnDrag(At({600, 500}));
    EXPECT_FLOAT_EQ(joystick->GetHorizontal(), 0);
}

// The accumulated movement and the last delta are static and outlive each component, so they are
// zeroed before every test.
class PointerMoveDirectionTest : public Testing::FrameworkFixture {
public:
    PointerMoveDirectionTest() {
        Utils::UIPointerMoveDirection::thresholdDelta = Vec2(0);
        Utils::UIPointerMoveDirection::delta = Vec2(0);
        direction = &::UI::CreateUIObject("Area").AddComponent<Utils::UIPointerMoveDirection>();
    }
    Utils::UIPointerMoveDirection* direction = nullptr;
};

TEST_F(PointerMoveDirectionTest, SmallMovesAccumulateUntilTheyPassTheThreshold) {
    EXPECT_EQ(Utils::UIPointerMoveDirection::GetPointerMoveDirection(), Vec2(0));
    // Three moves add up to 6 pixels, which is not yet enough to set a direction.
    for (int i = 0; i < 3; ++i) direction->OnDrag(At({0, 0}, {2, 0}));
    EXPECT_EQ(Utils::UIPointerMoveDirection::GetPointerMoveDirection(), Vec2(0));

    // The sum becomes (6, 2), and its larger axis gives the direction (1, 0). The accumulator is
    // then emptied.
    direction->OnDrag(At({0, 0}, {0, 2}));  // the accumulated 6 pixels right win over this jitter
    EXPECT_EQ(Utils::UIPointerMoveDirection::GetPointerMoveDirection(), Vec2(1, 0));
    EXPECT_EQ(Utils::UIPointerMoveDirection::thresholdDelta, Vec2(0));

    direction->OnDrag(At({0, 0}, {0, -3}));  // small again: accumulated, direction kept
    direction->OnDrag(At({0, 0}, {0, 8}));   // large: taken with what had accumulated
    // The delta is -3 + 8 = 5. That is less than the 6 that fell short above, so here the size of
    // the 8-pixel drag itself decides.
    EXPECT_EQ(Utils::UIPointerMoveDirection::delta, Vec2(0, 5));
    EXPECT_EQ(Utils::UIPointerMoveDirection::GetPointerMoveDirection(), Vec2(0, 1));
}

}  // namespace
