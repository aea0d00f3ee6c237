/*
 * Keeps two numbers in step: the balance in the preferences and the net change of the current race
 * in memory. Gains, spending and multipliers all end in AddWithoutNotify, which moves both by the
 * same delta; Add puts the CoinsCountChanged event on top.
 */
#include "game/economy/CoinsManager.hpp"

#include "framework/core/Events.hpp"
#include "framework/utils/Extensions.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/Preferences.hpp"

namespace Vossary {

using Pellum::Events;
using Pellum::Handler;

void CoinsManager::OnCreate() {
    BaseSingleton<CoinsManager>::OnCreate();
    subscriptions.Add(Events::GameStarted, this, &CoinsManager::OnGameStarted);
}

// Changes made before the start also moved coinsCountOnLevel; clearing it here keeps them out of
// the race's result.
void CoinsManager::OnGameStarted() {
    coinsCountOnLevel = 0;
    coinsMultiplierOnLevel = 1;
}

int CoinsManager::GetCoinsCount() const {
    return Engine::Preferences::Current().GetInt(PrefsKeys::Coins, 0);
}

// Undoes the multiplier by whole division: 120 coins at multiplier 3 give 40. The zero check also
// covers the time before the first race, when the multiplier is still 0.
int CoinsManager::GetCoinsCountOnLevelWithoutMultiplier() const {
    return coinsMultiplierOnLevel == 0 ? 0 : coinsCountOnLevel / coinsMultiplierOnLevel;
}

void CoinsManager::AddWithoutNotify(int delta) {
    coinsCountOnLevel = Extensions::SaturatingAdd(coinsCountOnLevel, delta);
    Engine::Preferences::Current().SetInt(PrefsKeys::Coins,
                                          Extensions::SaturatingAdd(GetCoinsCount(), delta));
}

void CoinsManager::Add(int delta) {
    if (delta == 0) return;
    AddWithoutNotify(delta);
    Events::CoinsCountChanged.Call();
}

void CoinsManager::IncreaseCoins(int count) {
    Add(count);
}
void CoinsManager::IncreaseCoinsWithoutNotify(int count) {
    AddWithoutNotify(count);
}
void CoinsManager::DecreaseCoins(int count) {
    Add(-count);
}
void CoinsManager::DecreaseCoinsWithoutNotify(int count) {
    AddWithoutNotify(-count);
}

// Leaves coinsCountOnLevel as it is, so the caller has to pass the result to one of the adds. With
// 40 coins and multiplier 3 it returns 80, and the add brings the race to 120.
int CoinsManager::ApplyMultiplier(int multiplier) {
    const int before = coinsCountOnLevel;
    coinsMultiplierOnLevel = multiplier;
    return Extensions::SaturatingMultiply(before, Extensions::SaturatingAdd(multiplier, -1));
}

void CoinsManager::MultiplyCoinsOnLevel(int multiplier) {
    Add(ApplyMultiplier(multiplier));
}
void CoinsManager::MultiplyCoinsOnLevelWithoutNotify(int multiplier) {
    AddWithoutNotify(ApplyMultiplier(multiplier));
}

}  // namespace Vossary
