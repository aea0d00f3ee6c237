// The first start of a fresh install, and start-up refusing broken content with one clear message.
#include <fstream>
#include <sstream>

#include "framework/scriptable/ScriptableManager.hpp"
#include "framework/ui/ButtonStyles.hpp"
#include "game/state/GameSettings.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/AssetDatabase.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "tests/e2e/GameFixture.hpp"

namespace {

using namespace E2e;

class StartUpTest : public GameFixture {
protected:
    // Alpha of the splash image, where 1 hides the screens beneath it completely. The lookup is
    // not checked for null, so the path has to exist in the scene.
    float GetSplashCover() {
        return GetRuntime().FindObject("Canvas/Splash/Background")->GetComponent<UI::Image>()->GetAlpha();
    }
    std::string GetLabel(std::string_view path) {
        return GetRuntime().FindObject(path)->GetComponent<UI::Text>()->GetText();
    }
};

TEST_F(StartUpTest, AFreshInstallStartsOnLevelOneWithOneAnimalBehindAFadingSplash) {
    Open();
    // The first reset ran inside the scene load: the start screen is already up under a full cover.
    EXPECT_TRUE(App::IsScreenShown("Splash"));
    EXPECT_FLOAT_EQ(GetSplashCover(), 1.0f);
    EXPECT_TRUE(App::IsScreenShown("Start"));
    EXPECT_TRUE(App::IsScreenShown("Coins"));
    EXPECT_TRUE(App::IsScreenShown("Settings"));
    // The name is streamed into the failure text because the loop would otherwise not tell which
    // screen was up.
    for (const char* hidden : {"Game", "Success", "Lose", "SettingsPopUp", "CoinBurst", "DevPanel"})
        EXPECT_FALSE(App::IsScreenShown(hidden)) << hidden;

    EXPECT_EQ(App::GetLevel(), 1);
    EXPECT_EQ(App::GetCoins(), 0);
    ASSERT_EQ(App::GetCellCount(), 12);
    // Power 0 is a real animal, the weakest one, and not an empty cell. Emptiness is asked through
    // IsCellFree, as the next line does for the other eleven cells.
    EXPECT_EQ(App::GetCellPower(0), 0);
    for (int cell = 1; cell < 12; ++cell) EXPECT_TRUE(App::IsCellFree(cell)) << cell;
    EXPECT_EQ(GetLabel("Canvas/Start/Level"), "LEVEL 1");
    // The expected price comes from the loaded settings, so rebalancing the game does not break
    // this test.
    const auto& balance =
        Pellum::Scriptable::ScriptableManager::GetScriptable<Vossary::GameSettings>().gameBalanceSettings;
    EXPECT_EQ(GetLabel("Canvas/Start/BuyButton/Visual/PriceRow/Price"),
              std::to_string(balance.buyAnimalStartPrice));
    EXPECT_EQ(GetLabel("Canvas/Coins/Holder/Pill/Label"), "0");
    // Too few coins: the buy button shows its unavailable colours.
    auto* buy =
        GetRuntime().FindObject(App::ScenePaths::BuyButton)->GetComponent<Pellum::UI::InactiveButtonColor>();
    EXPECT_FALSE(buy->IsButtonActivated());
    // The enemy side of level 1 was generated and stored for retries.
    EXPECT_NE(
        Engine::Preferences::Current().GetString(Vossary::PrefsKeys::EnemyAnimals, "").find("\"level\":1"),
        std::string::npos);

    // Partway through the fade: the cover must have started to clear while the splash still counts
    // as shown. Only "below 1" is checked, which leaves the shape of the fade free.
    Advance(0.2f);
    EXPECT_LT(GetSplashCover(), 1.0f);
    EXPECT_TRUE(App::IsScreenShown("Splash"));
    ASSERT_TRUE(WaitForStartScreen(1.5f));
    EXPECT_TRUE(App::IsScreenShown("Start"));
    EXPECT_TRUE(Engine::ErrorLog::Entries().empty()) << Engine::ErrorLog::Entries().front().message;
}

// A copy of the shipped assets with one file changed (or removed, when `edited` is empty).
class BrokenAssets {
public:
    // `file` is relative to the assets folder. The whole tree is copied first, so the edit never
    // touches the shipped files.
    BrokenAssets(const std::string& file, const std::string& from, const std::string& to) {
        std::filesystem::copy(ShippedAssets, folder.GetPath() / "assets",
                              std::filesystem::copy_options::recursive);
        const std::filesystem::path path = folder.GetPath() / "assets" / file;
        // An empty `from` selects removal, and `to` is then ignored.
        if (from.empty()) {
            std::filesystem::remove(path);
            return;
        }
        // The temporary input stream closes at the end of the next statement, before the same path
        // is opened for writing below.
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        std::string content = text.str();
        const std::size_t at = content.find(from);
        // Without this throw a text that has since changed in the assets would leave the copy
        // intact, and the case would fail with a misleading "started". Only the first occurrence
        // is replaced.
        if (at == std::string::npos) throw std::runtime_error(file + " holds no '" + from + "'");
        content.replace(at, from.size(), to);
        std::ofstream(path) << content;
    }
    std::filesystem::path GetPath() const { return folder.GetPath() / "assets"; }

private:
    DataFolder folder;
};

// One way to break the assets and the fragments the resulting error has to contain. Fragments are
// compared instead of the full text, so the wording around them may change.
struct Breakage {
    const char* file;
    const char* from;  // empty: the file is removed
    const char* to;
    std::vector<const char*> message;  // what the one error names
};

TEST_F(StartUpTest, BrokenContentStopsStartUpWithOneMessageNamingThePlace) {
    const Breakage cases[] = {
        {"templates/board/Cell.json",
         "{\"ref\": \"SelectFrame\"}",
         "{\"ref\": \"Frame\"}",
         {"Cell.json", "selectFrame", "Frame"}},
        {"scenes/Main.json",
         "\"method\": \"Click_Play\"",
         "\"method\": \"Click_Start\"",
         {"Main.json", "Canvas/Start/PlayButton", "Click_Start"}},
        {"settings/GameSettings.json",
         "\"levels/Meadow2\"",
         "\"levels/Level99\"",
         {"GameSettings", "levels/Level99"}},
        {"templates/effects/PoofParticle.json", "", "", {"PoofParticle"}},
    };
    for (const Breakage& breakage : cases) {
        // Built anew for each case, so a case carries its own fault and none from the cases before
        // it.
        const BrokenAssets assets(breakage.file, breakage.from, breakage.to);
        try {
            Open({}, 1, assets.GetPath());
            // ADD_FAILURE does not return, unlike FAIL, so Close and the remaining cases still
            // run.
            ADD_FAILURE() << breakage.file << ": started";
        } catch (const Engine::AssetError& error) {
            const std::string message = error.what();
            for (const char* part : breakage.message)
                EXPECT_NE(message.find(part), std::string::npos) << message << "\n  does not name " << part;
            // A line break would mean several problems or a dump were reported instead of one
            // clear line.
            EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        }
        // Runs after a refused start too, and before `assets` goes out of scope at the end of the
        // loop body.
        Close();
    }
    // Nothing of a refused start lingers: the shipped content starts afterwards.
    Open();
    EXPECT_TRUE(App::IsScreenShown("Start"));
}

}  // namespace
