#pragma once
// A pointer source: every frame it copies its state into the class-wide state of InputManager.
#include "framework/core/Base.hpp"

namespace Pellum::UI {

class SmartInput : public Core::Base {
public:
    virtual bool IsPointerDown() = 0;
    virtual bool IsDraging() = 0;
    virtual float GetHorizontal() = 0;
    virtual float GetVertical() = 0;

protected:
    void Update() override;
};

}  // namespace Pellum::UI
