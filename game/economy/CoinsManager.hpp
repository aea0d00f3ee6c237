#pragma once
// The coin balance and the coins of the current race. The balance lives only in the preferences
// store: every query reads it there and every change writes it back, so no copy goes stale. Every
// change has an announcing form (CoinsCountChanged, which the start screen re-evaluates on) and a
// silent one that leaves the counters alone until they are told to catch up.
#include "framework/utils/BaseSingleton.hpp"

namespace Vossary {

class CoinsManager : public Pellum::Utils::BaseSingleton<CoinsManager> {
public:
    int GetCoinsCount() const;
    bool IsCoinsEnough(int count) const { return GetCoinsCount() >= count; }
    // The net change of the balance through this manager since the race started.
    int GetCoinsCountOnLevel() const { return coinsCountOnLevel; }
    int GetCoinsMultiplierOnLevel() const { return coinsMultiplierOnLevel; }
    // 0 while no multiplier was set.
    int GetCoinsCountOnLevelWithoutMultiplier() const;

    // The balance is not clamped at 0: spending more than it holds stores a negative number. It stops
    // at the ends of the int range.
    void IncreaseCoins(int count);
    void IncreaseCoinsWithoutNotify(int count);
    void DecreaseCoins(int count);
    void DecreaseCoinsWithoutNotify(int count);
    // The race's coins become `multiplier` times what they were; the balance grows by the difference.
    void MultiplyCoinsOnLevel(int multiplier);
    void MultiplyCoinsOnLevelWithoutNotify(int multiplier);

    void OnGameStarted();

protected:
    void OnCreate() override;

private:
    // The silent add writes the store even for 0; the announcing one does nothing at all for 0.
    void AddWithoutNotify(int delta);
    void Add(int delta);
    // Sets the multiplier; returns the change of the balance it makes.
    int ApplyMultiplier(int multiplier);

    int coinsCountOnLevel = 0;
    int coinsMultiplierOnLevel = 0;
};

}  // namespace Vossary
