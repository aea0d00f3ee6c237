/*
 * Plays one floating reward text: the caller sets the amount, then starts the animation, which
 * ends by handing the element back to its pool.
 */
#include "game/economy/RewardInfo.hpp"

#include <algorithm>
#include <string>

#include "framework/pool/PoolsManager.hpp"

namespace Vossary {

void RewardInfo::SetReward(int reward) {
    if (UI::Text* label = text.Get()) label->SetText(std::to_string(reward) + "$");
}

void RewardInfo::Animate() {
    Pellum::Core::Base* rising = holder.Get();
    if (!rising) return;
    // A reused element may still be risen and faded out from its last showing, so both are reset
    // before the new rise.
    rising->SetAnchoredPositionY(0);
    rising->SetFadeAll(1);
    rising->Sequence({rising->MoveAnchoredY(moveOffset, moveTime).SetEase(moveEase),
                      rising->OnFinish([this] { Pellum::Pool::PoolsManager::ReturnElement(*this); })});
    // Runs beside the rise: with moveTime 1 the fade waits 0.8 seconds and ends together with it.
    rising->Sequence({rising->Delay(std::max(0.0f, moveTime - FadeTime)),
                      rising->OnFinish([rising] { rising->FadeAll(0, FadeTime); })});
}

}  // namespace Vossary
