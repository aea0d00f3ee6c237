/*
 * Plays a burst of coins that scatter from one point and then fly to another. Both request
 * handlers end in AnimateMoveFromTo, which places the holder, stores the target, resets the coins
 * and starts them; the hide timer runs apart from the coins. A request without a target uses the
 * position coinsMoveTo has at that moment.
 */
#include "game/ui/CoinsPickUpAnimation.hpp"

#include "framework/core/Events.hpp"
#include "framework/utils/Extensions.hpp"

namespace Vossary::UI {

using Pellum::Events;
using Pellum::Handler;
using Tweening::Ease;

void CoinsPickUpAnimation::Subscribe() {
    subscriptions.Add(Events::RequestCoinsPickUpAnimationFrom, this,
                      &CoinsPickUpAnimation::OnRequestCoinsPickUpAnimationFrom);
    subscriptions.Add(Events::RequestCoinsPickUpAnimationFromTo, this,
                      &CoinsPickUpAnimation::OnRequestCoinsPickUpAnimationFromTo);
}

void CoinsPickUpAnimation::OnRequestCoinsPickUpAnimationFrom(Engine::Vec3 fromPosition) {
    AnimateMoveFromTo(fromPosition, coinsMoveTo->GetTransform().GetPosition());
}

void CoinsPickUpAnimation::OnRequestCoinsPickUpAnimationFromTo(Engine::Vec3 fromPosition,
                                                               Engine::Vec3 toPosition) {
    AnimateMoveFromTo(fromPosition, toPosition);
}

void CoinsPickUpAnimation::AnimateMoveFromTo(Engine::Vec3 fromPosition, Engine::Vec3 toPosition) {
    Show();
    // Comes before ResetCoins and AnimateCoins, which both read the origin of the burst back from
    // the holder.
    coinHolder->SetPosition(fromPosition);
    coinsMoveToPosition = toPosition;
    ResetCoins();
    AnimateCoins();
    HideInTime(1.5f);
}

// A burst that starts while an earlier one is still flying takes its coins over from the start.
void CoinsPickUpAnimation::ResetCoins() {
    for (const auto& coin : coins) {
        coin->KillSequences(false);
        coin->SetPosition(coinHolder->GetPosition());
        coin->SetScale(0);
    }
}

void CoinsPickUpAnimation::AnimateCoins() {
    for (const auto& coinRef : coins) {
        Pellum::Core::Base& coin = *coinRef;
        const Engine::Vec3 a = coinHolder->GetPosition();
        const float dx = Extensions::GetRandom(coinsDeviation);
        const float dy = Extensions::GetRandom(coinsDeviation);
        const float duration = Extensions::GetRandom(coinsDeviationTime);
        const float pause = Extensions::GetRandom(coinsDelay);
        coin.Sequence({coin.Move(Engine::Vec3(a.x + dx, a.y + dy, a.z), duration).SetEase(Ease::InSine),
                       coin.Delay(pause),
                       coin.Move(coinsMoveToPosition, coinsMoveToTime).SetEase(Ease::InSine)});
        // Runs beside the movement: the coin grows while it scatters and starts to shrink 0.4 s
        // into the flight to the target. With a duration of 0.2 and a pause of 0.1, the flight
        // starts at 0.3, the shrinking at 0.7, and the scale reaches 0 at 1.05.
        coin.Sequence({coin.Scale(1, duration).SetEase(Ease::InSine), coin.Delay(pause + 0.4f),
                       coin.Scale(0, 0.35f).SetEase(Ease::InSine)});
    }
}

void CoinsPickUpAnimation::HideInTime(float delay) {
    Sequence({Delay(delay), OnFinish([this] { Hide(); })});
}

}  // namespace Vossary::UI
