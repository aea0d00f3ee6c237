#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameHost.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/ErrorLog.hpp"

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed again at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "vossary-startup-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
    }
    ~TempFolder() { fs::remove_all(path); }
    fs::path path;
};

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
    std::ofstream(data.path / "prefs.db", std::ios::binary) << std::string(4096, '\x5a');
    Engine::ErrorLog::Clear();
    App::GameHost host(Options(ShippedAssets, data.path));
    host.GetRuntime().Advance(1);
    EXPECT_TRUE(Engine::ErrorLog::Contains("was damaged"));
    EXPECT_EQ(host.GetStore().GetInt("coins", 0), 0);
    bool movedAside = false;
    for (const auto& entry : fs::directory_iterator(data.path)) {
        movedAside |= entry.path().filename().string().rfind("prefs.db.damaged-", 0) == 0;
    }
    EXPECT_TRUE(movedAside);
}

TEST(StartupTest, ABrokenAssetStopsStartUpWithOneMessageNamingIt) {
    TempFolder assets;
    TempFolder data;
    fs::copy(ShippedAssets, assets.path, fs::copy_options::recursive);
    std::ofstream(assets.path / "settings" / "GameSettings.json")
        << R"({"settings": "GameSettings", "values": {"levelSettings": {"levels": ["levels/Nowhere"]}}})";
    try {
        App::GameHost host(Options(assets.path, data.path));
        FAIL() << "start-up went on with a broken asset";
    } catch (const Engine::AssetError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("GameSettings.json"), std::string::npos) << message;
        EXPECT_NE(message.find("levels/Nowhere"), std::string::npos) << message;
    }
}

}  // namespace
