/*
 * Feeds small JSON documents to the asset database and checks the objects, settings and error
 * texts that come out. Test types registered once with the global type registry give the documents
 * something to fill: a component with a field of many kinds, and a settings asset with a check of
 * its own. Documents are added under a path and then instantiated, loaded as a scene, fetched as
 * settings or validated, with references linked before creation hooks run. The database is shared
 * by the whole process, so the fixture empties it around every test. Failures must name file, node
 * path and field, and must leave no objects behind.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/Layers.hpp"
#include "tests/support/RuntimeFixture.hpp"

using namespace Engine;

namespace {

enum class Kind { Small, Large };

// A nested value inside Tuning. A document that leaves it out keeps 0 and 1, which pass the check
// in OnLoaded.
struct Range {
    float min = 0;
    float max = 1;
};

class Tuning : public Asset {
public:
    int count = 0;
    Range range;
    std::vector<const Template*> templates;
    // Runs once the fields are filled, so it can compare them with each other. The text names no
    // file; the database puts that in front.
    void OnLoaded() override {
        if (range.min > range.max) throw AssetError("range.min is above range.max");
    }
};

// A component with fields of the kinds a document can set: single references to an object or a
// component, a list of references, an enum, a colour, a number list and a settings asset.
class Holder : public Component {
public:
    Ref<GameObject> target;
    Ref<Holder> peer;
    std::vector<Ref<GameObject>> peers;
    Kind kind = Kind::Small;
    Color tint{1};
    std::vector<int> numbers;
    Tuning* tuning = nullptr;
    // Three states: -1 while the creation hook has not run, 0 if it ran with no target, 1 if the
    // target was already linked.
    int createdWithTarget = -1;

protected:
    void OnCreate() override { createdWithTarget = target ? 1 : 0; }
};

void RegisterTestTypes() {
    // The registry is global and the fixture is constructed for every test, so the flag keeps the
    // types from being registered again.
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry& registry = TypeRegistry::Global();
    // These names are what documents write, and the "expected one of" error lists them in this
    // order.
    registry.Enum<Kind>({{"Small", Kind::Small}, {"Large", Kind::Large}});
    registry.Struct<Range>("Range").Field("min", &Range::min).Field("max", &Range::max);
    registry.Asset<Tuning>("Tuning")
        .Field("count", &Tuning::count)
        .Field("range", &Tuning::range)
        .Field("templates", &Tuning::templates);
    registry.Component<Holder>("Holder")
        .Field("target", &Holder::target)
        .Field("peer", &Holder::peer)
        .Field("peers", &Holder::peers)
        .Field("kind", &Holder::kind)
        .Field("tint", &Holder::tint)
        .Field("numbers", &Holder::numbers)
        .Field("tuning", &Holder::tuning);
}

// Holders whose creation hook ran: validation must run none.
int FindCreated() {
    std::vector<Holder*> holders;
    Engine::Runtime::Current().FindObjectsOfType(holders, true);
    int created = 0;
    // The comparison adds 1 for a holder whose hook ran, with or without a target, and 0 for one
    // still at -1.
    for (Holder* holder : holders) created += holder->createdWithTarget >= 0;
    return created;
}

class AssetsTest : public Testing::RuntimeFixture {
public:
    AssetsTest() {
        RegisterTestTypes();
        // The `database` reference is initialised before this body runs, although it is declared
        // further down.
        database.Clear();
        // CellTemplate uses this layer, and a layer nobody declared is an error when the document
        // is built.
        Layers::Declare("Cell");
    }
    ~AssetsTest() override { database.Clear(); }

    // The message of the AssetError that `load` throws.
    template <class Load>
    std::string FailureOf(Load load) {
        // Only AssetError is turned into text; another exception type escapes and fails the test.
        try {
            load();
        } catch (const AssetError& error) {
            return error.what();
        }
        // Matches none of the expected messages, so a load that wrongly succeeds shows up as a
        // readable mismatch.
        return "(no error)";
    }

    AssetDatabase& database = AssetDatabase::Global();
};

// The root refers down to its child by name, and the child refers back up: an empty "ref" stands
// for the root of the template. The last two hex digits of the tint are alpha, 80 hex being 128 of
// 255.
constexpr const char* CellTemplate = R"({"template": {
    "name": "Cell", "layer": "Cell", "position": [1, 2, 3],
    "components": [{"type": "Holder", "target": {"ref": "Frame"}, "kind": "Large", "tint": "#FF000080",
                    "numbers": [1, 2, 3]}],
    "children": [{"name": "Frame", "active": false, "components": [{"type": "Holder", "peer": {"ref": ""}}]}]
}})";

TEST_F(AssetsTest, InstantiateBuildsAFreshHierarchyWithItsReferencesRelinked) {
    database.AddDocument("templates/Cell", CellTemplate);
    const Template& cell = database.GetTemplate("templates/Cell");
    GameObject& first = database.Instantiate(cell);
    // Two copies are needed to prove the linking: a reference copied as it stands would still
    // point into the first one.
    GameObject& second = database.Instantiate(cell);

    auto* holder = second.GetComponent<Holder>();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->target.Get(), second.Find("Frame"));
    EXPECT_NE(holder->target.Get(), first.Find("Frame"));
    EXPECT_EQ(holder->createdWithTarget, 1);  // references are linked before any creation hook runs
    // The reference names an object, but the field holds a component, so it resolves to the Holder
    // on that object.
    EXPECT_EQ(second.Find("Frame")->GetComponent<Holder>()->peer.Get(), holder);
    EXPECT_EQ(holder->kind, Kind::Large);
    EXPECT_NEAR(holder->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(holder->numbers, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(second.GetLayer(), Layers::NameToLayer("Cell"));
    // Frame names no layer in the template and takes its parent's.
    EXPECT_EQ(second.Find("Frame")->GetLayer(), Layers::NameToLayer("Cell"));
    EXPECT_FALSE(second.Find("Frame")->IsActiveSelf());
    EXPECT_TRUE(Math::Approximately(second.GetTransform().GetPosition(), Vec3(1, 2, 3)));
}

TEST_F(AssetsTest, MalformedDocumentsNameFileNodePathAndField) {
    struct Case {
        const char* document;
        const char* expected;
    };
    // The node path starts at the template's root, a bad list element is given by its index from
    // 0, and the file name is the document's path with .json added.
    const Case cases[] = {
        {R"({"template": {"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "kind": "Huge"}]}]}})",
         "templates/Broken.json: A/B: Holder.kind: expected one of: Small, Large"},
        {R"({"template": {"name": "A", "components": [{"type": "Holder", "numbers": [1, "x"]}]}})",
         "templates/Broken.json: A: Holder.numbers[1]: expected a number"},
        {R"({"template": {"name": "A", "components": [{"type": "Holder", "target": {"ref": "Nope"}}]}})",
         "templates/Broken.json: A: Holder.target: reference 'Nope' names no object of this document"},
        {R"({"template": {"name": "A", "components": [{"type": "Holder", "colour": [1, 1, 1]}]}})",
         "templates/Broken.json: A: Holder.colour: unknown field"},
        {R"({"template": {"name": "A", "components": [{"type": "Missing"}]}})",
         "templates/Broken.json: A: Missing: unknown component type"},
        {R"({"template": {"name": "A", "layer": "Nowhere"}})",
         "templates/Broken.json: A: layer: unknown layer 'Nowhere'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Adding under a path already in use replaces the document, so each case sees only its own
        // text.
        database.AddDocument("templates/Broken", c.document);
        // Fetching and building are wrapped together, so the test does not depend on which of the
        // two finds the fault.
        EXPECT_EQ(FailureOf([&] { database.Instantiate(database.GetTemplate("templates/Broken")); }),
                  c.expected);
        EXPECT_TRUE(runtime.GetRoots().empty()) << "nothing is left half-built";
    }
    // rfind from position 0 is a "starts with" test. What follows the prefix is the parser's own
    // detail and is left unchecked.
    EXPECT_EQ(
        FailureOf([&] { database.AddDocument("x", "{\"template\": "); }).rfind("x.json: not valid JSON", 0),
        0u);
}

TEST_F(AssetsTest, AnInstanceOverridesAnyFieldAddsComponentsAndChildrenAndReachesBelowByPath) {
    database.AddDocument("templates/Cell", CellTemplate);
    // The instance is changed in three ways: its own "components" alter the template's root,
    // "children" are added beside Frame, and "override" reaches an existing object below by path.
    // References written here are looked up in this document, hence "Cell7/Frame" and not just
    // "Frame".
    database.AddDocument("templates/Board", R"({"template": {"name": "Board", "children": [
        {"name": "Marker"},
        {"instance": "templates/Cell", "name": "Cell7", "position": [7, 0, 0],
         "components": [{"type": "Holder", "kind": "Small", "numbers": [7], "peer": {"ref": "Cell7/Frame"}}],
         "children": [{"name": "Extra", "components": [{"type": "Holder", "target": {"ref": "Marker"}}]}],
         "override": {"Frame": {"active": true, "components": [{"type": "Holder", "tint": [0, 1, 0]}]}}}
    ]}})");
    GameObject& board = database.Instantiate(database.GetTemplate("templates/Board"));
    GameObject* cell = board.Find("Cell7");
    ASSERT_NE(cell, nullptr);
    auto* holder = cell->GetComponent<Holder>();
    EXPECT_EQ(holder->kind, Kind::Small);
    // A list is replaced as a whole: the template's 1, 2, 3 become 7 alone, not 1, 2, 3, 7.
    EXPECT_EQ(holder->numbers, (std::vector<int>{7}));
    EXPECT_EQ(holder->tint.a, 128.0f / 255.0f)
        << "fields the instance leaves alone keep the template's value";
    EXPECT_EQ(holder->target.Get(), cell->Find("Frame")) << "the template's own reference stays inside it";
    EXPECT_EQ(holder->peer.Get(), cell->Find("Frame")->GetComponent<Holder>())
        << "the instance's reference names its document";
    EXPECT_TRUE(Math::Approximately(cell->GetTransform().GetLocalPosition(), Vec3(7, 0, 0)));
    std::vector<Holder*> holders;
    cell->GetComponents(holders);
    EXPECT_EQ(holders.size(), 1u) << "a type the root has is overridden, not added";
    GameObject* frame = cell->Find("Frame");
    EXPECT_TRUE(frame->IsActiveSelf());
    // A colour given as three numbers gets an alpha of 1.
    EXPECT_EQ(frame->GetComponent<Holder>()->tint, Color(0, 1, 0, 1));
    // The empty reference was written in the template, so it still means the cell and not the
    // board around it.
    EXPECT_EQ(frame->GetComponent<Holder>()->peer.Get(), holder);
    ASSERT_NE(cell->Find("Extra"), nullptr);
    // Marker lies outside the cell, which only a lookup from the board document can reach.
    EXPECT_EQ(cell->Find("Extra")->GetComponent<Holder>()->target.Get(), board.Find("Marker"));
}

TEST_F(AssetsTest, EachBuildsNumberedCopiesThatAReferencePatternListsInChildOrder) {
    // "each" makes one copy per entry. Members beside it, here the scale of 2, apply to every copy
    // unless its entry sets its own.
    database.AddDocument("templates/Dish", R"({"template": {"name": "Dish",
        "components": [{"type": "Holder", "peers": {"refs": "Food/Piece*"}}],
        "children": [{"name": "Food", "children": [
            {"name": "Plate"},
            {"name": "Piece", "scale": 2, "each": [{"position": [1, 0, 0]}, {}, {"position": [3, 0, 0], "scale": 5}]}
        ]}]}})");
    GameObject& dish = database.Instantiate(database.GetTemplate("templates/Dish"));
    GameObject& food = *dish.Find("Food");
    // One Plate and three copies. The "Piece" node itself does not remain as a fifth child.
    ASSERT_EQ(food.GetChildCount(), 4);
    // Copies are numbered from 1. Plate sits at index 0, so here number and child index happen to
    // agree.
    EXPECT_EQ(food.GetChild(1).GetName(), "Piece1");
    EXPECT_EQ(food.GetChild(3).GetName(), "Piece3");
    EXPECT_TRUE(Math::Approximately(food.GetChild(1).GetTransform().GetLocalPosition(), Vec3(1, 0, 0)));
    // The second entry is empty and keeps the shared scale; the third replaces 2 with 5.
    EXPECT_TRUE(Math::Approximately(food.GetChild(2).GetTransform().GetLocalScale(), Vec3(2)));
    EXPECT_TRUE(Math::Approximately(food.GetChild(3).GetTransform().GetLocalScale(), Vec3(5)));
    const auto& peers = dish.GetComponent<Holder>()->peers;
    ASSERT_EQ(peers.size(), 3u);
    // The pattern skips Plate, so reference i belongs to child i + 1: peers[0] is Piece1.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(peers[static_cast<std::size_t>(i)].Get(), &food.GetChild(i + 1));
}

TEST_F(AssetsTest, FailuresThroughInstancesNameTheFileNodePathAndFieldWhereTheyAreWritten) {
    struct Case {
        const char* scene;
        const char* expected;
    };
    // A fault written in the scene is reported at its place in the scene, even when it concerns an
    // object inside an instance. A fault in the template itself gives the scene's place first,
    // then "instance:" and the template's own file and path. An instance without a name goes by
    // its template's root name, as in Board/Cell/Nope.
    const Case cases[] = {
        {R"([{"name": "Board", "children": [{"instance": "templates/Cell", "name": "Cell3",
              "components": [{"type": "Holder", "kind": "Huge"}]}]}])",
         "scenes/Main.json: Board/Cell3: Holder.kind: expected one of: Small, Large"},
        {R"([{"name": "Board", "children": [{"instance": "templates/Cell", "name": "Cell3",
              "override": {"Frame": {"components": [{"type": "Holder", "numbers": ["x"]}]}}}]}])",
         "scenes/Main.json: Board/Cell3/Frame: Holder.numbers[0]: expected a number"},
        {R"([{"name": "Board", "children": [{"instance": "templates/Cell", "override": {"Nope": {"active": false}}}]}])",
         "scenes/Main.json: Board/Cell/Nope: override: no object of that path in the instance"},
        {R"([{"name": "Board", "children": [{"instance": "templates/Bad", "name": "Cell3"}]}])",
         "scenes/Main.json: Board/Cell3: instance: templates/Bad.json: Bad/Inner: Holder.kind: expected one "
         "of: Small, Large"},
        {R"([{"name": "Board", "components": [{"type": "Holder", "peers": {"refs": "Board/Row*"}}]}, {"name": "Shelf"}])",
         "scenes/Main.json: Board: Holder.peers: references 'Board/Row*' match no object of this document"},
        {R"([{"name": "Board", "children": [{"name": "Row", "each": {}}]}])",
         "scenes/Main.json: Board: each: expected a list of node members"},
    };
    database.AddDocument("templates/Cell", CellTemplate);
    // Adding this document succeeds although it holds an unknown enum name; the fault surfaces
    // when a scene uses it.
    database.AddDocument("templates/Bad", R"({"template": {"name": "Bad", "children": [
        {"name": "Inner", "components": [{"type": "Holder", "kind": "Huge"}]}]}})");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        database.AddDocument("scenes/Main", std::string(R"({"scene": )") + c.scene + "}");
        EXPECT_EQ(FailureOf([&] { database.LoadScene("scenes/Main"); }), c.expected);
        // By the time an inner node fails, its parents may already exist, so a failed load has to
        // take them away again.
        EXPECT_TRUE(runtime.GetRoots().empty()) << "nothing is left half-built";
    }
}

TEST_F(AssetsTest, ValidationFindsABrokenReferenceAndLeavesNothingBehind) {
    database.AddDocument("templates/Cell", CellTemplate);
    database.AddDocument("scenes/Main",
                         R"({"scene": [{"name": "Board", "children": [{"instance": "templates/Cell"}]}]})");
    // Shows that the first two documents pass, so the failure below can come only from the one
    // added next.
    EXPECT_NO_THROW(database.Validate());
    database.AddDocument(
        "scenes/Broken",
        R"({"scene": [{"name": "M", "components": [{"type": "Holder", "target": {"ref": "Gone"}}]}]})");
    EXPECT_EQ(FailureOf([&] { database.Validate(); }),
              "scenes/Broken.json: M: Holder.target: reference 'Gone' names no object of this document");
    // A frame gives work put off until later, such as pending creation hooks or destruction, the
    // chance to show itself before the checks.
    runtime.Tick(0.01f);
    EXPECT_TRUE(runtime.GetRoots().empty());
    EXPECT_EQ(FindCreated(), 0);
}

TEST_F(AssetsTest, SettingsAssetsLoadByPathAndByType) {
    database.AddDocument("templates/Cell", CellTemplate);
    database.AddDocument("settings/A",
                         R"({"settings": "Tuning", "values": {"count": 3, "range": {"min": 1, "max": 2},
                                          "templates": ["templates/Cell"]}})");
    database.AddDocument("settings/B", R"({"settings": "Tuning", "values": {"count": 4}})");
    Tuning& a = database.Get<Tuning>("settings/A");
    EXPECT_EQ(a.count, 3);
    EXPECT_FLOAT_EQ(a.range.max, 2);
    ASSERT_EQ(a.templates.size(), 1u);
    // Addresses are compared: the settings point to the database's own template, not to a copy.
    EXPECT_EQ(a.templates[0], &database.GetTemplate("templates/Cell"));
    std::vector<Tuning*> all;
    database.LoadAll(all);
    ASSERT_EQ(all.size(), 2u);
    // Fetching by path and by type gives the same object, so a change through one is seen through
    // the other.
    EXPECT_EQ(all[0], &a);
    EXPECT_EQ(all[1]->count, 4);

    // Added only after LoadAll, which would otherwise have to load this faulty asset too.
    database.AddDocument("settings/Bad",
                         R"({"settings": "Tuning", "values": {"range": {"min": 3, "max": 2}}})");
    EXPECT_EQ(FailureOf([&] { database.Get<Tuning>("settings/Bad"); }),
              "settings/Bad.json: range.min is above range.max");
}

TEST_F(AssetsTest, SceneLoadBuildsEverythingBeforeHooksAndRaisesSceneLoaded) {
    database.AddDocument("templates/Cell", CellTemplate);
    database.AddDocument("scenes/Main", R"({"scene": [
        {"name": "Board", "children": [{"instance": "templates/Cell", "name": "Cell0", "position": [0, 0, -2]}]},
        {"name": "Manager", "components": [{"type": "Holder", "target": {"ref": "Board/Cell0/Frame"}}]}
    ]})");
    // The event is raised inside LoadScene, while this local is alive. The handler gets it by
    // reference and captures nothing.
    int loaded = 0;
    runtime.SceneLoaded().Add({&loaded, [](int& count) { ++count; }});
    database.LoadScene("scenes/Main");
    EXPECT_EQ(loaded, 1);
    GameObject* cell = runtime.FindObject("Board/Cell0");
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(Math::Approximately(cell->GetTransform().GetLocalPosition(), Vec3(0, 0, -2)));
    auto* manager = runtime.FindObject("Manager")->GetComponent<Holder>();
    // The reference crosses from one root to another and into an instance, so it can be linked
    // only once the whole scene is built.
    EXPECT_EQ(manager->target.Get(), cell->Find("Frame"));
    // The value 1 shows that the hook of Manager ran after that linking.
    EXPECT_EQ(manager->createdWithTarget, 1);
}

TEST_F(AssetsTest, FolderOpensDocumentsAndTexts) {
    // The process id keeps test runs at the same time out of each other's folder.
    const auto folder =
        std::filesystem::temp_directory_path() / ("vossary-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "TextFiles");
    // Each stream is a temporary that closes at the end of its statement, so the contents are on
    // disk before Open reads them.
    std::ofstream(folder / "TextFiles" / "names.txt") << "Ann\nBo\n";
    std::ofstream(folder / "Cell.json") << CellTemplate;
    std::ofstream(folder / "Layers.json") << R"({"layers": ["Meadow"]})";
    database.Open(folder);
    // The fixture declares only "Cell", so this test relies on Open taking the layer from
    // Layers.json.
    EXPECT_GE(Layers::NameToLayer("Meadow"), 8);
    // Documents and texts are found by their path inside the folder without the extension, and the
    // text comes back unchanged, final line break included.
    EXPECT_EQ(database.GetText("TextFiles/names"), "Ann\nBo\n");
    EXPECT_NE(database.FindTemplate("Cell"), nullptr);
    // The checks above are EXPECTs, which do not return on failure, so the folder is still removed
    // after one fails.
    std::filesystem::remove_all(folder);
}

}  // namespace
