#pragma once
// Turns drags into a class-wide direction that ignores jitter: movements at or below the threshold
// accumulate until their sum exceeds it, and the sum becomes the direction at the next drag.
#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace Pellum::Utils {

class UIPointerMoveDirection : public Engine::Component, public ::UI::IDragHandler {
public:
    float threshold = 5;  // pixels

    static inline Engine::Vec2 thresholdDelta{0};
    static inline Engine::Vec2 delta{0};

    // The normalised direction; zero before any movement was taken.
    static Engine::Vec2 GetPointerMoveDirection();

    void OnDrag(const ::UI::PointerEventData& data) override;
};

}  // namespace Pellum::Utils
