// Authoring levels: references reach the objects of the node that holds them, a list of pieces
// belongs to one food, repeated nodes merge their entries, and every shipped level keeps its food
// off both boards. The shipped animals make merging worth it and never bite nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "framework/scriptable/ScriptableManager.hpp"
#include "game/GameTypes.hpp"
#include "game/race/Animals.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "game/race/Food.hpp"
#include "game/state/GameSettings.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/render/Renderer.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace {

using Json = nlohmann::json;

// The source folder is fixed at compile time, so the tests find the assets from any working
// directory.
const std::string ShippedAssetsFolder = std::string(VOSSARY_SOURCE_DIR) + "/assets";

// Opens the shipped assets with the game's types registered, so that a test can add documents of
// its own beside them and let these use shipped templates such as templates/food/Apple.
class LevelDocumentTest : public Testing::RuntimeFixture {
public:
    LevelDocumentTest() {
        Vossary::RegisterGameTypes();
        assets.Open(ShippedAssetsFolder);
    }
    // The database is shared by the whole process. Clearing it keeps a document added by one test
    // out of the next; two tests here both add levels/Copied.
    ~LevelDocumentTest() override { assets.Clear(); }

    // A level of the given foods, each {"name", "refs", pieces}; the pieces are apples.
    static Json Level(const std::vector<std::pair<std::string, std::string>>& foods) {
        // Each food gets one Apple node with two empty `each` entries, which repeat it unchanged
        // as Piece1 and Piece2. The refs pattern is what decides which of these pieces the food
        // lists.
        Json children = Json::array();
        for (const auto& [name, refs] : foods) {
            children.push_back(
                {{"name", name},
                 {"components",
                  Json::array({{{"type", "Food"}, {"radius", 0.5}, {"pieces", {{"refs", refs}}}}})},
                 {"children", Json::array({{{"instance", "templates/food/Apple"},
                                            {"name", "Piece"},
                                            {"each", Json::array({Json::object(), Json::object()})}}})}});
        }
        return {{"template",
                 {{"name", "Copied"},
                  {"components", Json::array({{{"type", "Level"}}})},
                  {"children", children}}}};
    }

    // The path must lead to a node that has a Food, since both lookups are dereferenced at once.
    const Vossary::Food& FoodOf(Engine::GameObject& level, const std::string& path) {
        return *level.Find(path)->GetComponent<Vossary::Food>();
    }

    Engine::AssetDatabase& assets = Engine::AssetDatabase::Global();
};

TEST_F(LevelDocumentTest, AFoodsReferencesReachItsOwnPiecesWhereverItIsCopied) {
    // Two copies of one food, both with the short form, and one kept in the long form of the root.
    assets.AddDocument("levels/Copied",
                       Level({{"Apples", "Piece*"}, {"Pears", "Piece*"}, {"Plums", "Plums/Piece*"}}).dump());
    Engine::GameObject& level = assets.Instantiate(assets.GetTemplate("levels/Copied"));
    for (const std::string food : {"Apples", "Pears", "Plums"}) {
        const auto& pieces = FoodOf(level, food).pieces;
        // Stops the test on a wrong count, because the next lines index both pieces.
        ASSERT_EQ(pieces.size(), 2u) << food;
        // Compares addresses, not names: the pieces are called the same under every food, so Pears
        // must hold the very object at Pears/Piece1 and not the one at Apples/Piece1.
        EXPECT_EQ(pieces[0].Get(), level.Find(food + "/Piece1")) << food;
        EXPECT_EQ(pieces[1].Get(), level.Find(food + "/Piece2")) << food;
    }
}

TEST_F(LevelDocumentTest, APieceTwoFoodsListIsRefusedWithTheFileTheNodeAndTheField) {
    // The copy kept the original's path: it would eat the apples' pieces.
    assets.AddDocument("levels/Copied", Level({{"Apples", "Piece*"}, {"Pears", "Apples/Piece*"}}).dump());
    // The document is added outside the try block, so the refusal has to come from Validate.
    try {
        assets.Validate();
        FAIL() << "a piece listed by two foods loaded";
    } catch (const Engine::AssetError& error) {
        const std::string message = error.what();
        // The message must give the file, the node and the field in this order, followed somewhere
        // by the path of the piece claimed twice.
        EXPECT_NE(message.find("levels/Copied.json: Copied/Pears: Food.pieces: "), std::string::npos)
            << message;
        EXPECT_NE(message.find("Copied/Apples/Piece1"), std::string::npos) << message;
    }
}

TEST_F(LevelDocumentTest, RepeatedNodesAreNamedAfterTheirTemplateAndMergeTheirEntries) {
    // The first `each` entry recolours the MeshRenderer and adds a Stalk child; the second is
    // empty and must leave the node as written. A component is merged by its type, so Dot1 keeps
    // its sphere mesh while its colour turns from #FF0000 to #00FF00, and children are added
    // beside Shine.
    const Json dot = {
        {"name", "Dot"},
        {"components", Json::array({{{"type", "MeshFilter"}, {"mesh", "sphere"}},
                                    {{"type", "MeshRenderer"}, {"material", {{"color", "#FF0000"}}}}})},
        {"children", Json::array({{{"name", "Shine"}}})},
        {"each", Json::array({{{"components", Json::array({{{"type", "MeshRenderer"},
                                                            {"material", {{"color", "#00FF00"}}}}})},
                               {"children", Json::array({{{"name", "Stalk"}}})}},
                              Json::object()})}};
    // This node has no name of its own, so its copies take the last part of the template path:
    // Apple1 and Apple2.
    const Json apples = {{"instance", "templates/food/Apple"},
                         {"each", Json::array({{{"scale", 0.5}}, Json::object()})}};
    assets.AddDocument(
        "levels/Dots",
        Json{{"template", {{"name", "Dots"}, {"children", Json::array({dot, apples})}}}}.dump());
    const std::string built = assets.Describe("levels/Dots");
    // The blank after a path marks its end, so "Dots/Dot1/Shine " cannot be satisfied by a longer
    // name that merely starts the same way.
    for (const std::string line :
         {"Dots/Dot1 layer 0\n  at 0 0 0 turn 0 0 0 1 scale 1 1 1\n  MeshFilter {\"mesh\":\"sphere\"}\n"
          "  MeshRenderer {\"material\":{\"color\":\"#00FF00\"}}\n",
          "Dots/Dot1/Shine ", "Dots/Dot1/Stalk ",
          "Dots/Dot2 layer 0\n  at 0 0 0 turn 0 0 0 1 scale 1 1 1\n"
          "  MeshFilter {\"mesh\":\"sphere\"}\n  MeshRenderer {\"material\":{\"color\":\"#FF0000\"}}\n",
          "Dots/Dot2/Shine ", "Dots/Apple1 ", "Dots/Apple2 "}) {
        EXPECT_NE(built.find(line), std::string::npos) << line << "\nin:\n" << built;
    }
    // An addition made by one entry must stay with its copy and not leak into the node the next
    // copy is made from.
    EXPECT_EQ(built.find("Dots/Dot2/Stalk"), std::string::npos) << built;
}

// The horizontal footprint of everything drawn below `object`.
Render::Bounds Footprint(const Engine::GameObject& object) {
    std::vector<Render::Renderer*> renderers;
    object.GetComponentsInChildren(renderers, true);
    // Starts from a real renderer, because a default box could stretch the result towards the
    // origin. With nothing drawn, at(0) throws instead of returning a made-up footprint.
    Render::Bounds bounds = renderers.at(0)->GetBounds();
    for (const Render::Renderer* renderer : renderers) bounds.Encapsulate(renderer->GetBounds());
    // Every footprint gets the same height range, -1 to 1, so an intersection test depends on x
    // and z alone.
    bounds.center.y = 0;
    bounds.extents.y = 1;
    return bounds;
}

TEST(ShippedLevels, NoFoodStandsOverACellOfEitherBoard) {
    App::HostOptions options;
    options.assets = ShippedAssetsFolder;
    options.memoryStore = true;
    App::GameHost host(options);
    host.GetRuntime().Advance(1);
    std::vector<std::pair<std::string, Render::Bounds>> tiles;
    for (const std::string board : {"Board", "EnemySpawns"}) {
        for (const auto& tile : host.GetRuntime().FindObject(board)->GetChildren())
            tiles.emplace_back(tile->GetPath(), Footprint(*tile));
    }
    // Guards the loops below: with tiles missing, they would pass while checking less than both
    // boards.
    ASSERT_EQ(tiles.size(), 24u);
    // The levels come from the game's settings, so a level added there is covered without a change
    // here.
    const auto& levels =
        Pellum::Scriptable::ScriptableManager::GetScriptable<Vossary::GameSettings>().levelSettings.levels;
    for (const Engine::Template* level : levels) {
        Engine::GameObject& built = Engine::AssetDatabase::Global().Instantiate(*level);
        std::vector<Vossary::Food*> foods;
        built.GetComponentsInChildren(foods, true);
        EXPECT_FALSE(foods.empty()) << level->GetPath();
        for (const Vossary::Food* food : foods) {
            // Takes in everything drawn below the food's object, its pieces included if they hang
            // there, and not just the food's own mesh.
            const Render::Bounds plate = Footprint(food->GetGameObject());
            for (const auto& [tile, footprint] : tiles) {
                EXPECT_FALSE(plate.Intersects(footprint))
                    << level->GetPath() << ": " << food->GetGameObject().GetName() << " stands over " << tile;
            }
        }
        // Removes the level before the next one is built, so that the built levels do not pile up
        // in the running game.
        Engine::DestroyImmediate(built);
    }
}

// What an animal template eats: pieces per bite and seconds between bites.
struct Appetite {
    double pieces = 0;
    double seconds = 0;
};

// Reads the numbers from the template's JSON without building an animal. The root must carry a
// component of the same name as the template. If it does not, the failure is recorded and zeros
// come back, which fail the callers' checks too: 0 pieces is below 1, and 0 / 0 gives a NaN that
// no comparison accepts as greater.
Appetite AppetiteOf(const std::string& name) {
    const Json& root = Engine::AssetDatabase::Global().GetTemplate("templates/animals/" + name).GetRoot();
    for (const Json& component : root.at("components")) {
        if (component.at("type") == name) return {component.at("eatPieces"), component.at("eatSpeed")};
    }
    ADD_FAILURE() << name << " has no " << name << " component";
    return {};
}

TEST_F(LevelDocumentTest, EveryBiteOfAShippedAnimalEatsAndPaysAtLeastOnePiece) {
    for (const std::string name : Vossary::AnimalClassNames) EXPECT_GE(AppetiteOf(name).pieces, 1.0) << name;
    EXPECT_GE(
        assets.Get<Vossary::GameSettings>("settings/GameSettings").gameBalanceSettings.rewardPerPieceOfFood,
        1);
}

TEST_F(LevelDocumentTest, OneAnimalOfTheNextPowerEatsFasterThanTwoOfThePowerBelow) {
    // The bound stops at the last pair, so the highest power is only ever the stronger one.
    for (int power = 0; power + 1 < Vossary::AnimalsTypeManager::GetAnimalTypesCount(); ++power) {
        const Appetite weaker = AppetiteOf(Vossary::AnimalClassNames[static_cast<std::size_t>(power)]);
        const Appetite stronger = AppetiteOf(Vossary::AnimalClassNames[static_cast<std::size_t>(power + 1)]);
        // Merging turns two animals into one, so the one has to beat both together. If the weaker
        // eats 1 piece in 2 seconds, two of them eat 1 piece a second, and the stronger must
        // manage more than that; an equal rate fails.
        EXPECT_GT(stronger.pieces / stronger.seconds, 2 * weaker.pieces / weaker.seconds)
            << "power " << power;
    }
}

}  // namespace
