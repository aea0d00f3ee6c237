#pragma once
// What the bot and the scripts read from the running game and where they press. The paths name
// objects of the main scene (assets/scenes/Main.json).
#include <string>
#include <string_view>

#include "platform/engine/Math.hpp"

namespace App {

namespace ScenePaths {
inline constexpr const char* Canvas = "Canvas";
inline constexpr const char* BuyButton = "Canvas/Start/BuyButton";
inline constexpr const char* PlayButton = "Canvas/Start/PlayButton";
inline constexpr const char* SuccessButton = "Canvas/Success/Panel/ContinueButton";
inline constexpr const char* LoseButton = "Canvas/Lose/Panel/RetryButton";
}  // namespace ScenePaths

int GetCoins();
int GetLevel();
int GetCellCount();
// Power of the animal in board cell `index`, -1 when it holds none.
int GetCellPower(int index);
bool IsCellFree(int index);
Engine::Vec2 GetCellScreenPoint(int index);
// A screen is shown when its object under the canvas is shown ("Start", "Game", "Success", ...).
bool IsScreenShown(std::string_view name);
bool IsRaceRunning();
bool IsRaceOver();
bool IsRaceWon();
bool CanBuy();
int GetNextPrice();
// Sums of 2^power: over the player's board and over the enemy layout of the level.
int GetBoardStrength();
int GetEnemyStrength();
// Pieces eaten in the current race by the player's and the enemy's side.
int GetPlayerPieces();
int GetEnemyPieces();
int GetCoinsEarnedInRace();
// The stored board as a compact JSON list of {"i": cell, "p": power}.
std::string GetBoardJson();

}  // namespace App
