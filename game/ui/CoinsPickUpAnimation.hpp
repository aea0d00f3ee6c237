#pragma once
// An overlay that bursts its coin images out of a point and flies them to the coin counter (or to a
// given point). It hides itself 1.5 s after each request; a second request does not extend that.
#include <vector>

#include "framework/pool/PoolableElement.hpp"
#include "framework/ui/CanvasElement.hpp"
#include "platform/engine/Object.hpp"

namespace Vossary::UI {

class CoinsPickUpAnimation : public Pellum::UI::CanvasElement {
public:
    static constexpr float coinsMoveToTime = 0.6f;
    // Burst offset range on x and y (canvas world units: screen pixels on an overlay canvas), burst
    // duration range and pause range before the flight, in seconds.
    static inline const Engine::Vec2 coinsDeviation{-160, 160};
    static inline const Engine::Vec2 coinsDeviationTime{0.4f, 0.5f};
    static inline const Engine::Vec2 coinsDelay{0.1f, 0.3f};

    Engine::Ref<Pellum::Core::Base> coinHolder;
    std::vector<Engine::Ref<Pellum::Core::Base>> coins;
    Engine::Ref<Engine::GameObject> coinsMoveTo;

    void Subscribe() override;

    void OnRequestCoinsPickUpAnimationFrom(Engine::Vec3 fromPosition);
    void OnRequestCoinsPickUpAnimationFromTo(Engine::Vec3 fromPosition, Engine::Vec3 toPosition);
    void AnimateMoveFromTo(Engine::Vec3 fromPosition, Engine::Vec3 toPosition);
    void ResetCoins();
    void AnimateCoins();
    void HideInTime(float delay);

    Engine::Vec3 GetCoinsMoveToPosition() const { return coinsMoveToPosition; }

private:
    Engine::Vec3 coinsMoveToPosition{0};
};

// A pooled coin image; nothing retrieves one yet.
class CoinImage : public Pellum::Pool::PoolableElement {};

}  // namespace Vossary::UI
