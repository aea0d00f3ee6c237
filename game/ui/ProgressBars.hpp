#pragma once
// Bars that show a progress from 0 to 1: by an image's fill, or by the width of a rectangle.
#include "framework/core/Base.hpp"

namespace Vossary::UI {

class IProgressBar : public Pellum::Core::Base {
public:
    // At once, without animation; a bar may ignore it.
    virtual void SetProgressForce(float) {}
    virtual float GetProgress() = 0;
    virtual void SetProgress(float progress) = 0;
};

// The image's fill amount; the forced set is ignored, so the bar keeps its fill until the first
// change.
class ProgressBarFill : public IProgressBar {
public:
    float GetProgress() override { return GetFillAmount(); }
    void SetProgress(float progress) override { SetFillAmount(progress); }
};

// The rectangle's width between startWidth (0) and endWidth (1). A change animates from where the bar
// stands, also in the middle of an earlier change.
class ProgressBarWidthChange : public IProgressBar {
public:
    float startWidth = 0;
    float endWidth = 100;

    void SetProgressForce(float progress) override { SetProgressUtil(progress); }
    float GetProgress() override;
    void SetProgress(float progress) override;
    void SetProgressUtil(float value);

private:
    float animatedProgress = 0;
};

}  // namespace Vossary::UI
