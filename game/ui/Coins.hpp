#pragma once
// The coin counter: the abbreviated balance next to a coin icon, pulsing when the number changes. It
// lags behind the stored balance between a race and its result and catches up by counting up when
// asked (the "c.p" sequence); a balance change during a count-up retargets it without moving its
// end.
#include "framework/ui/CanvasElement.hpp"
#include "platform/engine/Object.hpp"

namespace UI {
class Image;
}
namespace Pellum::UI {
class ResizableTextHolder;
}

namespace Vossary::UI {

class Coins : public Pellum::UI::CanvasElement {
public:
    // The group that pulses.
    struct Holder {
        Engine::Ref<Pellum::Core::Base> holder;

        // Kills the pulse where it stands and puts the scale back to 1.
        void ResetHolder();
        // One pulse, unless one (or anything else) is running on the object.
        void TryRunScaleAnimation();
    };

    static constexpr const char* CoinsUpdateToActualSequenceId = "c.p";

    Holder holder;
    Engine::Ref<Pellum::UI::ResizableTextHolder> text;
    Engine::Ref<::UI::Image> coinImage;

    void Subscribe() override;

    void UpdateCoinsText(int coinsCount);
    int GetCoinsCountInText() const { return coinsCountInText; }
    void OnReset();
    void OnCoinsCountChanged();
    void OnRequestCoinsUpdateToActual(float animationTime);
    void RunCoinsUpdateToActualAnimation(float animationTime);
    void ReRunCoinsUpdateToActualAnimation();
    bool IsCoinsUpdateToActualAnimationRunning();

private:
    int coinsCountInText = 0;
    float lastCoinsUpdateToActualAnimationTime = 0;
    // On the engine's unscaled clock rather than the wall clock: the same in real time, and
    // deterministic when the clock is virtual.
    double lastCoinsUpdateToActualTime = 0;
    float countUpValue = 0;
};

}  // namespace Vossary::UI
