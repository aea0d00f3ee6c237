#pragma once
// Every key the game keeps in the preferences store. The sound switch's key lives with the sound
// manager.
#include <string_view>

namespace Vossary {

class PrefsKeys {
public:
    PrefsKeys() = delete;

    // Levels completed so far (the level number minus 1).
    static constexpr std::string_view Level = "level";
    // A win waits to be turned into a level increase at the next reset.
    static constexpr std::string_view LevelIncrease = "lvl.incr";
    static constexpr std::string_view Coins = "coins";
    // Animals bought so far; drives the price of the next one.
    static constexpr std::string_view PurchasedAnimalsCount = "p.a.c";
    // The player's board, a list of CellData.
    static constexpr std::string_view PlayerAnimals = "anim";
    // The enemy layout and the level number it belongs to.
    static constexpr std::string_view EnemyAnimals = "enem.anim";
    static constexpr std::string_view Vibration = "vibro";
};

}  // namespace Vossary
