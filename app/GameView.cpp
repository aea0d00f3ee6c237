/*
 * Answers questions about the running game by looking up its managers afresh on each call, so
 * nothing is cached here and an answer holds only until the game moves on. Board questions go
 * through Board and CellAt, which throw std::runtime_error when the board or the cell is absent.
 * The coin, enemy and eaten-piece readers return 0 instead when their manager is absent, so a 0
 * from them does not prove that the manager exists.
 */
#include "app/GameView.hpp"

#include <stdexcept>

#include "app/Pointer.hpp"
#include "framework/ui/CanvasElement.hpp"
#include "game/board/Cell.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/board/PlayerCellsSaveManager.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/race/Animal.hpp"
#include "game/race/AnimalsManager.hpp"
#include "game/race/EnemyCellsSaveManager.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/LevelsManager.hpp"
#include "platform/engine/Json.hpp"
#include "platform/engine/Runtime.hpp"

namespace App {
namespace {

Vossary::PlayerCellsManager& Board() {
    auto* board = Vossary::PlayerCellsManager::GetInstance();
    if (!board) throw std::runtime_error("the scene has no player board");
    return *board;
}

Vossary::Cell& CellAt(int index) {
    auto& cells = Board().cells;
    // The range is tested before the slot is read, and a slot within range may still be null; all
    // three cases end in the same error.
    if (index < 0 || index >= static_cast<int>(cells.size()) || !cells[static_cast<std::size_t>(index)]) {
        throw std::runtime_error("there is no board cell " + std::to_string(index));
    }
    return *cells[static_cast<std::size_t>(index)];
}

}  // namespace

int GetCoins() {
    auto* coins = Vossary::CoinsManager::GetInstance();
    return coins ? coins->GetCoinsCount() : 0;
}

int GetLevel() {
    return Vossary::LevelsManager::GetLevel();
}
int GetCellCount() {
    return static_cast<int>(Board().cells.size());
}

int GetCellPower(int index) {
    Vossary::Animal* animal = CellAt(index).GetAnimal();
    return animal ? animal->GetPowerIndex() : -1;
}

bool IsCellFree(int index) {
    Vossary::Cell& cell = CellAt(index);
    // A cell without an animal may still be borrowed, so both tests are needed before it counts as
    // free.
    return !cell.HasAnimal() && !cell.IsBorrowed();
}

Engine::Vec2 GetCellScreenPoint(int index) {
    return ScreenPointOfWorld(CellAt(index).GetTransform().GetPosition());
}

bool IsScreenShown(std::string_view name) {
    Engine::GameObject* object =
        Engine::Runtime::Current().FindObject(std::string(ScenePaths::Canvas) + "/" + std::string(name));
    if (!object) return false;
    auto* screen = object->GetComponent<Pellum::UI::CanvasElement>();
    // An object with a CanvasElement must be both shown and active in the hierarchy; without one,
    // being active decides alone. An unknown name gives false, not an exception.
    return screen ? screen->IsShown() && object->IsActiveInHierarchy() : object->IsActiveInHierarchy();
}

bool IsRaceRunning() {
    // The result flags are tested too, so this turns false as soon as a race is won or lost,
    // whatever IsGameStarted still says.
    return Vossary::GameManager::IsGameStarted() && !IsRaceOver();
}
bool IsRaceOver() {
    return Vossary::GameManager::IsGameSucceed() || Vossary::GameManager::IsGameLosed();
}
bool IsRaceWon() {
    return Vossary::GameManager::IsGameSucceed();
}
bool CanBuy() {
    return Board().IsSpawnAvailable();
}
int GetNextPrice() {
    return Board().GetNextPriceForAnimalSpawn();
}

int GetBoardStrength() {
    int strength = 0;
    for (int cell = 0; cell < GetCellCount(); ++cell) {
        const int power = GetCellPower(cell);
        // Empty cells report -1 and must be skipped, as a shift by a negative count is undefined.
        // Powers 0 and 2 beside an empty cell give 1 + 4 = 5.
        if (power >= 0) strength += 1 << power;
    }
    return strength;
}

int GetEnemyStrength() {
    auto* enemies = Vossary::EnemyCellsSaveManager::GetInstance();
    if (!enemies) return 0;
    int strength = 0;
    // Layout entries are summed without a test for empty ones, so each `p` has to be a valid shift
    // for an int, from 0 to 30. Powers 1, 1 and 3 give 2 + 2 + 8 = 12.
    for (const Vossary::CellData& enemy : enemies->GetSavedData().cellsData) strength += 1 << enemy.p;
    return strength;
}

int GetPlayerPieces() {
    auto* team = Vossary::PlayerAnimalsManager::GetInstance();
    return team ? team->GetEatenCount() : 0;
}

int GetEnemyPieces() {
    auto* team = Vossary::EnemyAnimalsManager::GetInstance();
    return team ? team->GetEatenCount() : 0;
}

int GetCoinsEarnedInRace() {
    auto* coins = Vossary::CoinsManager::GetInstance();
    return coins ? coins->GetCoinsCountOnLevel() : 0;
}

std::string GetBoardJson() {
    return Engine::Json::ToCompact(Vossary::PlayerCellsSaveManager::GetSavedCellsData());
}

}  // namespace App
