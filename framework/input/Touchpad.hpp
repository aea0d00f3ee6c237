#pragma once
// A screen area that receives the canvas's pointer callbacks and acts as the game's pointer source.
#include "framework/input/SmartInput.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace Pellum::UI {

class Touchpad : public SmartInput,
                 public ::UI::IPointerDownHandler,
                 public ::UI::IDragHandler,
                 public ::UI::IPointerUpHandler {
public:
    float horizontalSensitivity = 1;
    float verticalSensitivity = 1;
    bool isPointerDown = false;
    bool isDraging = false;
    Engine::Vec2 previousDelta{0};
    Engine::Vec2 currentDelta{0};

    void OnPointerDown(const ::UI::PointerEventData& data) override;
    void OnDrag(const ::UI::PointerEventData& data) override;
    void OnPointerUp(const ::UI::PointerEventData& data) override;

    bool IsPointerDown() override { return isPointerDown; }
    // Each drag callback is reported once.
    bool IsDraging() override;
    // A movement value is handed out once and reads 0 until a different one arrives.
    float GetHorizontal() override;
    float GetVertical() override;
};

}  // namespace Pellum::UI
