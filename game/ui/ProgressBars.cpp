/*
 * Drives a rectangle's width from a progress and reads the progress back from that width, so a new
 * change can start from what is on screen.
 */
#include "game/ui/ProgressBars.hpp"

#include "framework/utils/Extensions.hpp"
#include "platform/tween/Tweening.hpp"

namespace Vossary::UI {

float ProgressBarWidthChange::GetProgress() {
    return Extensions::Remap(GetRectWidth(), startWidth, endWidth, 0, 1);
}

void ProgressBarWidthChange::SetProgress(float progress) {
    // Taken from the width, as a forced set moves the bar without touching animatedProgress.
    animatedProgress = GetProgress();
    KillSequences(false);
    Sequence({Tweening::To<float>([this] { return animatedProgress; },
                                  [this](float value) {
                                      animatedProgress = value;
                                      SetProgressUtil(value);
                                  },
                                  progress, 0.2f)});
}

void ProgressBarWidthChange::SetProgressUtil(float value) {
    // With widths 0 and 100, 0.25 gives 25; the value is not clamped here.
    SetRectWidth(startWidth + (endWidth - startWidth) * value);
}

}  // namespace Vossary::UI
