#pragma once
// Sweeps an interface element horizontally from one x to another, again and again, while enabled.
#include "framework/core/Base.hpp"

namespace Vossary::UI {

class Blick : public Pellum::Core::Base {
public:
    float fromX = 0;
    float toX = 0;
    float time = 1;
    float startDelay = 0;
    float delay = 0;

    void RunBlinkAnimation();

protected:
    // Disabling kills the loop with the sequences; enabling starts over with the start delay.
    void OnEnable() override;
};

}  // namespace Vossary::UI
