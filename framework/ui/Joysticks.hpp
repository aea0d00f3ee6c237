#pragma once
// On-screen joysticks: pointer sources that steer with a stick held within a radius of where the
// finger first touched. FixedJoystick keeps its base where the touch began; FollowJoystick drags its
// base along behind the finger when the finger goes farther than the radius.
#include "framework/core/Base.hpp"
#include "framework/input/SmartInput.hpp"
#include "platform/engine/Math.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace Pellum::UI {

// What both joysticks share: the pointer state, the two visuals and the pointer callbacks.
class Joystick : public SmartInput,
                 public ::UI::IPointerDownHandler,
                 public ::UI::IDragHandler,
                 public ::UI::IPointerUpHandler {
public:
    bool showVisualWhenTouch = false;  // the visuals show only while touched
    Engine::Ref<Core::Base> joystickBase;
    Engine::Ref<Core::Base> joystickStick;
    bool isPointerDown = false;
    bool isDraging = false;
    Engine::Vec2 startPositionPixels{0};
    Engine::Vec2 currentPositionPixels{0};

    bool IsPointerDown() override { return isPointerDown; }
    // True once per drag callback.
    bool IsDraging() override;

    void OnPointerDown(const ::UI::PointerEventData& data) override;
    void OnDrag(const ::UI::PointerEventData& data) override;
    void OnPointerUp(const ::UI::PointerEventData& data) override;

    virtual void HideVisual();
    virtual void ShowVisual();
    virtual void UpdateVisual() = 0;
    // The screen point in the local space of the joystick's own rectangle (screen-overlay canvas).
    virtual Engine::Vec2 GetRectPosition(Engine::Vec2 screenPoint);

protected:
    void OnEnable() override;
    // Where the drag leaves the touch's start once the finger is at `currentPositionPixels`.
    virtual void OnDragMoved() {}
};

class FixedJoystick : public Joystick {
public:
    float maxValueInRect = 100;  // stick radius in the rectangle's local units

    // The stick's offset from the base over the radius: within -1..1.
    float GetHorizontal() override;
    float GetVertical() override;
    void UpdateVisual() override;

private:
    float GetAxis(int axis);
};

class FollowJoystick : public Joystick {
public:
    float maxValueInPixels = 100;  // radius in screen pixels

    float GetHorizontal() override;
    float GetVertical() override;
    void UpdateVisual() override;

protected:
    // The base is pulled along, staying one radius behind the finger.
    void OnDragMoved() override;

private:
    float GetAxis(int axis) const;
};

}  // namespace Pellum::UI
