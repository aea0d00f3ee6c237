/*
 * Chains sweeps by letting each finish callback start the next, so the start delay runs once per
 * enabling.
 */
#include "game/ui/Blick.hpp"

namespace Vossary::UI {

void Blick::OnEnable() {
    SetAnchoredPositionX(fromX);
    Sequence({Delay(startDelay), OnFinish([this] { RunBlinkAnimation(); })});
}

void Blick::RunBlinkAnimation() {
    SetAnchoredPositionX(fromX);
    Sequence({MoveAnchoredX(toX, time), Delay(delay), OnFinish([this] { RunBlinkAnimation(); })});
}

}  // namespace Vossary::UI
