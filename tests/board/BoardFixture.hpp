/*
 * Lets a test play on the real board managers: store a board, reset, move the pointer by cell
 * index, then read the cells, the stored text and the recorded events. A pointer target becomes a
 * world point, then a screen point through the camera, then engine input, and a few frames run so
 * that the managers can react. The scene is built in a fixed order, with the cells before the
 * managers that receive them.
 */
#pragma once
// A small board scene on the headless engine: a camera looking straight down on four trigger cells
// in a row, the ground under them, a full-screen touch pad with the input manager, and the board's
// managers. The board is built by the real reset sequence from whatever "anim" holds; pointer helpers
// press, move and release at world points through the camera.
#include <string>
#include <vector>

#include "framework/core/Events.hpp"
#include "framework/input/InputManager.hpp"
#include "framework/input/Touchpad.hpp"
#include "game/board/Cell.hpp"
#include "game/board/DragAndDropManager.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/board/PlayerCellsSaveManager.hpp"
#include "game/economy/CoinsManager.hpp"
#include "game/race/Animal.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "game/state/GameLayers.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/Input.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "tests/state/StateFixture.hpp"
#include "tests/support/PointerScene.hpp"

namespace Testing {

class BoardFixture : public StateFixture {
public:
    using Vec2 = Engine::Vec2;
    using Vec3 = Engine::Vec3;

    static constexpr int CellsCount = 4;
    // The power reported for a cell without an animal. It has the same value as OnGround, but that
    // one is a place to point at.
    static constexpr int Empty = -1;
    // Pointer targets besides the cells' indexes.
    static constexpr int OnGround = -1;
    static constexpr int Nowhere = -2;

    // Input state is static and outlives a fixture, so it is cleared before anything is built.
    // Settings and animal templates are added before StartUp, and Subscribe comes after the
    // managers, so events sent while those are being added are not recorded; events of the closing
    // frame are.
    BoardFixture() {
        Engine::Input::Reset();
        Engine::Screen::SetSize(1080, 1920);
        Pellum::Core::InputManager::SetIsPointerDown(false);
        AddSettings(1, 1);
        AddAnimalTemplates();
        StartUp();
        Vossary::GameSettings::GameBalanceSettings& balance = GetSettings().gameBalanceSettings;
        balance.buyAnimalStartPrice = 10;
        balance.buyAnimalAdditionalPrice = 5;
        balance.buyAnimalAdditionalPriceMultiplier = 1.5f;

        BuildCamera();
        BuildGround();
        for (int index = 0; index < CellsCount; ++index) BuildCell(index);
        BuildPointer();
        BuildManagers();
        Subscribe();
        Frame();
    }
    ~BoardFixture() override {
        Engine::Input::Reset();
        Pellum::Core::InputManager::SetIsPointerDown(false);
    }

    static Vossary::GameSettings& GetSettings() {
        return Pellum::Scriptable::ScriptableManager::GetScriptable<Vossary::GameSettings>();
    }

    // ---- the board ----

    // Stores `list` (the members of "anim"'s list) and runs the reset that rebuilds the board.
    void StartWithBoard(const std::string& list) {
        // `list` comes without the brackets; an empty string stores {"list":[]}, a board without
        // animals.
        store.SetString(Vossary::PrefsKeys::PlayerAnimals, "{\"list\":[" + list + "]}");
        Reset();
    }
    void Reset() { Pellum::Events::RequestForceReset.Call(); }
    // "none" tells a board that was never stored from one stored empty.
    std::string GetStoredBoard() { return store.GetString(Vossary::PrefsKeys::PlayerAnimals, "none"); }

    Vossary::Cell& GetCell(int index) { return *cells[index]; }
    Vossary::Animal* GetAnimal(int index) { return cells[index]->GetAnimal(); }
    // Empty for a cell without an animal.
    int GetPower(int index) {
        const Vossary::Animal* animal = GetAnimal(index);
        return animal ? animal->GetPowerIndex() : Empty;
    }
    // The whole row in cell order, so a test can compare it at once: power 1 in the first cell and
    // 0 in the last gives {1, -1, -1, 0}.
    std::vector<int> GetPowers() {
        std::vector<int> powers;
        for (int index = 0; index < CellsCount; ++index) powers.push_back(GetPower(index));
        return powers;
    }
    bool IsFrameShown(int index) { return cells[index]->selectFrame->IsActiveSelf(); }
    bool IsAnyFrameShown() {
        for (int index = 0; index < CellsCount; ++index) {
            if (IsFrameShown(index)) return true;
        }
        return false;
    }
    // Animals of every power class that are out of their pools.
    int GetActiveAnimalsCount() {
        // Counts from the pools and not from the cells, so an animal still in use but held by no
        // cell is included.
        int count = 0;
        // The bound has to cover every power class, or animals of the classes left out go
        // uncounted.
        for (int power = 0; power < 6; ++power) {
            count += static_cast<int>(Pellum::Pool::PoolsManager::GetActiveElements(
                                          Vossary::AnimalsTypeManager::GetAnimalTypeByPowerIndex(power))
                                          .size());
        }
        return count;
    }

    // ---- the pointer ----

    static Vec3 GetTargetPoint(int target) {
        // The ground reaches from z = -6 to 0 and the cells from -3.6 to -2.4, so z = -5 lies on
        // bare ground.
        if (target == OnGround) return {0, 0, -5};
        if (target == Nowhere) return {0, 0, 2};  // past the ground's far edge
        return GetCellPosition(target);
    }
    // Spacing 1.5 puts the four cells at x = -2.25, -0.75, 0.75 and 2.25, centred under the
    // camera.
    static Vec3 GetCellPosition(int index) { return {-2.25f + 1.5f * static_cast<float>(index), 0, -3}; }

    // Press and MoveTo send the same input; it counts as a press when the pointer was up before,
    // and as a move when it was already held.
    void Press(int target) { PointerAt(target, true); }
    void MoveTo(int target) { PointerAt(target, true); }
    // Lets go where the pointer already is, so the drop happens on the last target.
    void Release() {
        const Vec2 at = Engine::Input::GetMousePosition();
        Engine::Input::SetPointer(at, false);
        for (int frame = 0; frame < PointerFrames; ++frame) Frame();
    }
    // Press on `from`, pass over every target of `path`, release over the last.
    void Drag(int from, const std::vector<int>& path) {
        // Drag(0, {1, 2}) presses cell 0, passes cell 1 and lets go over cell 2. An empty path
        // lets go where it pressed.
        Press(from);
        for (int target : path) MoveTo(target);
        Release();
    }

    // ---- what the board announced ----
    int saves = 0;
    int vibrations = 0;
    // The fixture clears neither these lists nor the counters above, so what a reset announces is
    // in them too; a test that looks at one step has to clear them or compare before and after.
    std::vector<Vossary::Animal*> spawned;
    std::vector<Vossary::Animal*> merged;
    std::vector<Vossary::Animal*> joinedRace;

    Vossary::PlayerCellsManager* board = nullptr;
    Vossary::CoinsManager* coins = nullptr;

private:
    // The pad hears the press in the input phase and the input manager may see it a frame later.
    static constexpr int PointerFrames = 3;

    void PointerAt(int target, bool held) {
        // The target is projected through the camera, so tests stay right when the camera or
        // screen size changes, as long as the point is in view.
        const Vec3 screen = camera->WorldToScreenPoint(GetTargetPoint(target));
        Engine::Input::SetPointer(Vec2(screen.x, screen.y), held);
        for (int frame = 0; frame < PointerFrames; ++frame) Frame();
    }

    void BuildCamera() {
        Engine::GameObject& node = Engine::GameObject::Create("Main Camera");
        // Ten units above the middle of the row and pitched by 90 degrees, which makes it look
        // straight down.
        node.GetTransform().SetPosition({0, 10, -3});
        node.GetTransform().SetEulerAngles({90, 0, 0});
        camera = &node.AddComponent<Render::Camera>();
    }

    static void BuildGround() {
        Engine::GameObject& ground = Engine::GameObject::Create("Ground");
        ground.SetLayer(Vossary::GameLayers::Ground().GetLayer());
        // Half the box's height below zero puts its top at y = 0, the height of the pointer
        // targets.
        ground.GetTransform().SetPosition({0, -0.5f, -3});
        ground.AddComponent<Physics::BoxCollider>().size = {12, 1, 6};
    }

    void BuildCell(int index) {
        Engine::GameObject& node = Engine::GameObject::Create("Cell" + std::to_string(index));
        node.SetLayer(Vossary::GameLayers::Cell().GetLayer());
        node.GetTransform().SetPosition(GetCellPosition(index));
        auto& collider = node.AddComponent<Physics::BoxCollider>();
        // 1.2 wide at a spacing of 1.5 leaves gaps of 0.3, so no point lies in two cells. The top
        // is at y = 0.1, above the ground, so a ray from the camera meets the cell first.
        collider.size = {1.2f, 0.2f, 1.2f};
        collider.isTrigger = true;
        Engine::GameObject& frame = Engine::GameObject::Create("SelectFrame", &node);
        // Hidden at the start, so a shown frame means that the board has selected the cell.
        frame.SetActive(false);
        Vossary::Cell& cell = node.AddComponent<Vossary::Cell>();
        cell.selectFrame = &frame;
        cells.push_back(&cell);
    }

    static void BuildPointer() { Testing::BuildPointerScene(); }

    void BuildManagers() {
        Engine::GameObject& managers = Engine::GameObject::Create("Managers");
        managers.AddComponent<Vossary::GameManager>();
        coins = &managers.AddComponent<Vossary::CoinsManager>();
        board = &managers.AddComponent<Vossary::PlayerCellsManager>();
        // Added in index order, so a position in the board's list is the same cell as in GetCell.
        for (Vossary::Cell* cell : cells) board->cells.emplace_back(cell);
        managers.AddComponent<Vossary::PlayerCellsSaveManager>();
        managers.AddComponent<Vossary::DragAndDropManager>();
    }

    // Counts the requests only; what was actually stored is read through GetStoredBoard.
    void OnSave(const std::vector<Vossary::CellData>&) { ++saves; }
    void OnVibration() { ++vibrations; }
    void OnSpawned(Vossary::Animal* animal) { spawned.push_back(animal); }
    void OnMerged(Vossary::Animal* animal) { merged.push_back(animal); }
    void OnJoinedRace(Vossary::Animal* animal) { joinedRace.push_back(animal); }

    void Subscribe() {
        using Pellum::Events;
        subscriptions.Add(Events::RequestPlayerCellsSave, this, &BoardFixture::OnSave);
        subscriptions.Add(Events::RequestContiniousRigidVibration, this, &BoardFixture::OnVibration);
        subscriptions.Add(Events::AnimalSpawned, this, &BoardFixture::OnSpawned);
        subscriptions.Add(Events::AnimalsMerged, this, &BoardFixture::OnMerged);
        subscriptions.Add(Events::AnimalEnterGameState, this, &BoardFixture::OnJoinedRace);
    }

    Engine::Subscriptions subscriptions;
    // Null until BuildCamera has run; the pointer helpers go through it without a check.
    Render::Camera* camera = nullptr;
    std::vector<Vossary::Cell*> cells;
};

}  // namespace Testing
