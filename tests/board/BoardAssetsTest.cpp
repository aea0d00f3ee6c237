/*
 * Builds a board scene from a JSON template and checks that the managers' fields point at the
 * objects the template names. The fixture registers the enemy types and starts the engine first;
 * the test then adds the document, instantiates it through the asset database and compares each
 * field with what a search by path finds in the new scene.
 */
#include <gtest/gtest.h>

#include "game/board/Cell.hpp"
#include "game/board/DragAndDropManager.hpp"
#include "game/board/PlayerCellsManager.hpp"
#include "game/board/PlayerCellsSaveManager.hpp"
#include "game/race/EnemyCellsManager.hpp"
#include "game/race/EnemyCellsSaveManager.hpp"
#include "game/race/EnemyTypes.hpp"
#include "tests/state/StateFixture.hpp"

namespace {

using Json = nlohmann::json;

// The scene author's view: the managers and their editor fields, read from a document.
class BoardAssetsTest : public Testing::StateFixture {
public:
    BoardAssetsTest() {
        Vossary::RegisterEnemyTypes();
        Vossary::RegisterEnemyTypes();  // a second call must not register anything twice
        AddSettings(1, 1);
        StartUp();
    }
};

TEST_F(BoardAssetsTest, TheManagersReadTheirCellsAndSpawnPointsFromTheScene) {
    // References are paths from the scene's root and not from the object that holds them, so a
    // cell's own frame has to be written as "Cell0/Frame".
    auto cell = [](const std::string& name) {
        const Json frame = {{"name", "Frame"}, {"active", false}};
        const Json component = {{"type", "Cell"}, {"selectFrame", Json{{"ref", name + "/Frame"}}}};
        return Json{
            {"name", name}, {"components", Json::array({component})}, {"children", Json::array({frame})}};
    };
    // The entries name objects, but the list holds Cell components: the field's type decides what
    // a reference turns into. The spawn points below use the same form and get the objects
    // themselves.
    const Json board = {{"type", "PlayerCellsManager"},
                        {"cells", Json::array({Json{{"ref", "Cell0"}}, Json{{"ref", "Cell1"}}})}};
    const Json enemies = {{"type", "EnemyCellsManager"},
                          {"spawnPoints", Json::array({Json{{"ref", "Spawn0"}}, Json{{"ref", "Spawn1"}}})}};
    const Json root = {
        {"name", "Board"},
        {"components",
         Json::array({board, Json{{"type", "PlayerCellsSaveManager"}}, Json{{"type", "DragAndDropManager"}},
                      enemies, Json{{"type", "EnemyCellsSaveManager"}}})},
        {"children",
         Json::array({cell("Cell0"), cell("Cell1"), Json{{"name", "Spawn0"}}, Json{{"name", "Spawn1"}}})},
    };
    AddDocument("scene/Board", Json{{"template", root}});

    Engine::AssetDatabase& database = Engine::AssetDatabase::Global();
    Engine::GameObject& scene = database.Instantiate(database.GetTemplate("scene/Board"));

    auto* manager = scene.GetComponent<Vossary::PlayerCellsManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->cells.size(), 2u);
    EXPECT_EQ(manager->cells[1].Get(), scene.Find("Cell1")->GetComponent<Vossary::Cell>());
    // The frame is inactive, and both the reference and the search must still reach it.
    EXPECT_EQ(manager->cells[0]->selectFrame.Get(), scene.Find("Cell0/Frame"));
    auto* enemyCells = scene.GetComponent<Vossary::EnemyCellsManager>();
    ASSERT_NE(enemyCells, nullptr);
    EXPECT_EQ(enemyCells->GetCellsCount(), 2);
    EXPECT_EQ(enemyCells->spawnPoints[1].Get(), scene.Find("Spawn1"));
    // Instantiating the scene is enough to make each manager available through GetInstance.
    EXPECT_EQ(Vossary::PlayerCellsManager::GetInstance(), manager);
    EXPECT_NE(Vossary::PlayerCellsSaveManager::GetInstance(), nullptr);
    EXPECT_NE(Vossary::DragAndDropManager::GetInstance(), nullptr);
    EXPECT_NE(Vossary::EnemyCellsSaveManager::GetInstance(), nullptr);
}

}  // namespace
