#pragma once
// The floating amount shown at the head of a player's animal for each bite: it rises, fades out over
// its last FadeTime seconds and goes back to its pool when the rise ends.
#include "framework/pool/PoolableElement.hpp"
#include "platform/ui/Text.hpp"

namespace Vossary {

class RewardInfo : public Pellum::Pool::PoolableElement {
public:
    static constexpr float FadeTime = 0.2f;

    // ---- editor values ----
    Engine::Ref<::UI::Text> text;
    // The rising part: its anchored y and the opacity of every graphic on it and below it animate.
    Engine::Ref<Pellum::Core::Base> holder;
    float moveOffset = 0;  // the anchored y the holder rises to, from 0
    float moveTime = 0;    // seconds
    Tweening::Ease moveEase = Tweening::Ease::Linear;

    // "15$" for 15.
    void SetReward(int reward);
    // A rise shorter than FadeTime fades from its start.
    void Animate();
    // One rise lasts longer than the quickest animal's bite: every player animal on a full board may
    // show two at once.
    static constexpr int WarmCount = 32;
    int GetWarmCount() override { return WarmCount; }
};

}  // namespace Vossary
