/*
 * Starts the whole game host against temporary folders and checks how it meets damaged input. A
 * damaged preferences store must not stop the start, while a faulty or missing asset must end it
 * with an AssetError whose text names the cause. The asset tests copy the shipped assets, spoil
 * the copy and then construct the host, which is where the error has to be thrown.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameHost.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/ErrorLog.hpp"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed again at the end.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp writes the unique name over the trailing X characters, so the pattern has to be
        // a writable string.
        std::string pattern = (fs::temp_directory_path() / "vossary-startup-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

// Both folders are passed in, so a test decides which assets are read and where the player's data
// goes.
App::HostOptions Options(const fs::path& assets, const fs::path& data) {
    App::HostOptions options;
    options.assets = assets;
    options.dataDir = data;
    options.seed = 3;
    return options;
}

const fs::path ShippedAssets = fs::path(VOSSARY_SOURCE_DIR) / "assets";

TEST(StartupTest, AStoreFullOfGarbageIsMovedAsideAndTheGameStartsAfresh) {
    TempFolder data;
    // The temporary stream is closed by the end of the statement, so the file is complete before
    // the host opens it.
    std::ofstream(data.path / "prefs.db", std::ios::binary) << std::string(4096, '\x5a');
    // The log is reached statically and may hold messages from earlier tests, which could satisfy
    // the check below.
    Engine::ErrorLog::Clear();
    // Declared after the folder and therefore destroyed before it, so the host is gone when its
    // data folder is deleted.
    App::GameHost host(Options(ShippedAssets, data.path));
    host.GetRuntime().Advance(1);
    EXPECT_TRUE(Engine::ErrorLog::Contains("was damaged"));
    EXPECT_EQ(host.GetStore().GetInt("coins", 0), 0);
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(data.path)) {
        // Matches the start of the name only, because whatever follows "damaged-" is not fixed.
        movedAside |= entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0;
    }
    EXPECT_TRUE(movedAside);
}

TEST(StartupTest, ABrokenAssetStopsStartUpWithOneMessageNamingIt) {
    TempFolder assets;
    TempFolder data;
    fs::copy(ShippedAssets, assets.path, fs::copy_options::recursive);
    // Replaces the whole settings file of the copy. The document is valid JSON; its fault is a
    // level path that leads nowhere.
    std::ofstream(assets.path / "settings" / "GameSettings.json")
        << R"({"settings": "GameSettings", "values": {"levelSettings": {"levels": ["levels/Nowhere"]}}})";
    try {
        App::GameHost host(Options(assets.path, data.path));
        FAIL() << "start-up went on with a broken asset";
    } catch (const Engine::AssetError& error) {
        const std::string message = error.what();
        // The message must name both the file that holds the reference and the target that was not
        // found.
        EXPECT_NE(message.find("GameSettings.json"), std::string::npos) << message;
        EXPECT_NE(message.find("levels/Nowhere"), std::string::npos) << message;
    }
}

// The shipped assets with documents changed (or new ones written where none is).
struct HostileCase {
    // One document to alter: it is parsed, passed to `change` by reference, and written back.
    struct Edit {
        const char* file;  // relative to the assets folder
        std::function<void(nlohmann::json&)> change;
    };
    const char* what;
    std::vector<Edit> edits;
    std::vector<std::string> named;  // every one must be in the message
};

TEST(StartupTest, HostileAssetsStopStartUpWithOneMessageNamingTheCause) {
    using Json = nlohmann::json;
    // The explicit Json& return type matters: with a deduced type the lambda would return a copy,
    // and edits to the radius or the pieces would be lost. It relies on the first child of the
    // level being a food with its Food component first.
    auto firstFood = [](Json& level) -> Json& { return level["template"]["children"][0]["components"][0]; };
    // Builds a template whose only child is an instance of `path`; pointing it at itself, or two
    // of them at each other, makes a cycle.
    auto instanceOf = [](const char* path) {
        return Json{
            {"template", {{"name", "Holder"}, {"children", Json::array({Json{{"instance", path}}})}}}};
    };
    // Each entry gives a description, the edits, and the text parts the error must contain. The
    // edit lambdas capture the helpers above by reference, which works because they are called
    // within this test.
    const std::vector<HostileCase> cases = {
        {"a template that instantiates itself",
         {{"templates/Self.json", [&](Json& document) { document = instanceOf("templates/Self"); }}},
         {"Self.json", "cycle", "Self.json -> "}},
        {"a cycle of templates",
         {{"templates/CycleA.json", [&](Json& document) { document = instanceOf("templates/CycleB"); }},
          {"templates/CycleB.json", [&](Json& document) { document = instanceOf("templates/CycleA"); }}},
         {"CycleA.json", "CycleB.json", "cycle"}},
        {"a whole number beyond its field",
         {{"settings/GameSettings.json",
           [](Json& document) {
               // Above 2147483647, the largest 32-bit signed integer; the LL suffix keeps the
               // literal 64 bits wide, so the document holds the full number.
               document["values"]["gameBalanceSettings"]["rewardPerPieceOfFood"] = 3000000000LL;
           }}},
         {"GameSettings.json", "rewardPerPieceOfFood", "3000000000 is out of range"}},
        {"a fraction beyond its field",
         {{"levels/Meadow1.json", [&](Json& document) { firstFood(document)["radius"] = 1e300; }}},
         {"Meadow1.json", "Corn", "radius", "out of range"}},
        {"an empty level list",
         {{"settings/GameSettings.json",
           [](Json& document) { document["values"]["levelSettings"]["levels"] = Json::array(); }}},
         {"settings/GameSettings", "levels", "at least one level"}},
        {"a food without pieces",
         {{"levels/Meadow1.json", [&](Json& document) { firstFood(document).erase("pieces"); }}},
         {"Meadow1.json", "Corn", "pieces", "at least one piece"}},
        {"a negative radius",
         {{"levels/Meadow1.json", [&](Json& document) { firstFood(document)["radius"] = -1; }}},
         {"Meadow1.json", "Corn", "radius", "0 or more"}},
        {"a level without food",
         {{"levels/Meadow1.json", [](Json& document) { document["template"]["children"] = Json::array(); }}},
         {"Meadow1.json", "at least one food"}},
        {"a bite of fewer than no pieces",
         {{"templates/animals/Animal1.json",
           [](Json& document) { document["template"]["components"][2]["eatPieces"] = -1; }}},
         {"Animal1.json", "eatPieces", "0 or more"}},
    };
    for (const HostileCase& test : cases) {
        // Fresh folders for every case, so that the edits of one do not add to those of the next.
        TempFolder assets;
        TempFolder data;
        fs::copy(ShippedAssets, assets.path, fs::copy_options::recursive);
        for (const HostileCase::Edit& edit : test.edits) {
            const fs::path file = assets.path / edit.file;
            // A file that does not exist yet, such as templates/Self.json, starts as a null
            // document, which its edit replaces entirely.
            Json document = fs::exists(file) ? Json::parse(std::ifstream(file)) : Json();
            edit.change(document);
            std::ofstream(file) << document.dump();
        }
        try {
            App::GameHost host(Options(assets.path, data.path));
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << test.what << ": start-up went on";
        } catch (const Engine::AssetError& error) {
            const std::string message = error.what();
            // All parts must occur in the same message, in any order.
            for (const std::string& part : test.named)
                EXPECT_NE(message.find(part), std::string::npos) << test.what << ": " << message;
        }
    }
}

TEST(StartupTest, WithoutASettingsAssetTheGameDoesNotStart) {
    TempFolder assets;
    TempFolder data;
    fs::copy(ShippedAssets, assets.path, fs::copy_options::recursive);
    // Here the asset is absent rather than faulty, so there is no document to point at and the
    // message has to name the missing settings.
    fs::remove(assets.path / "settings" / "MainCameraSettings.json");
    try {
        App::GameHost host(Options(assets.path, data.path));
        FAIL() << "start-up went on without the camera settings";
    } catch (const Engine::AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("MainCameraSettings"), std::string::npos) << error.what();
    }
}

}  // namespace
