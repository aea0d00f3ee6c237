// The opponent's name and country.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/race/RandomName.hpp"
#include "game/race/RandomNameAndCountryManager.hpp"
#include "platform/ui/Text.hpp"
#include "tests/race/RaceFixture.hpp"

using Vossary::RandomNameAndCountryManager;

namespace {

// Checks how the names text becomes a list, how sprite names become country names, and how the
// manager and the opponent's label use both. The first two tests call the conversions directly,
// without a scene; the others run on the race fixture. There the names text has to be in the asset
// database before the manager is added, because the manager reads it while it is being set up. The
// label then takes a name from the manager whenever it is activated.
TEST(RandomNamesTest, TheNamesTextIsSplitOnlyAtLineFeeds) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {"Ann\nBob", {"Ann", "Bob"}},
        {"Ann\nBob\n", {"Ann", "Bob", ""}},
        {"Ann\r\nBob\r\nCid", {"Ann\r", "Bob\r", "Cid"}},
        {"Ann\n\nBob", {"Ann", "", "Bob"}},
        {"", {""}},
    };
    for (const Case& test : cases) EXPECT_EQ(RandomNameAndCountryManager::SplitNames(test.text), test.names);
}

TEST(RandomNamesTest, CountryNamesKeepOnlyLettersWithTheFirstInUpperCase) {
    // A bare manager is enough here, since the conversion works on its argument and needs neither
    // the names text nor the list of countries.
    RandomNameAndCountryManager manager;
    EXPECT_EQ(manager.GetCountryName("france 1"), "France");
    // The underscore is dropped and only the first letter of the whole result is raised, so the
    // second word stays in lower case. In the "flag_" form below, the prefix goes as well.
    EXPECT_EQ(manager.GetCountryName("south_korea"), "Southkorea");
    EXPECT_EQ(manager.GetCountryName("usa"), "Usa");
    EXPECT_EQ(manager.GetCountryName("flag_south_korea"), "Southkorea");  // the renderer's sprite names
    // An empty string has no first letter to raise and must come back empty.
    EXPECT_EQ(RandomNameAndCountryManager::ToUpperFirstLetter(""), "");
    EXPECT_EQ(RandomNameAndCountryManager::ToUpperFirstLetter("a"), "A");
}

class NamesTest : public Testing::RaceFixture {
public:
    static Engine::GameObject& AddManager() {
        Engine::GameObject& object = Engine::GameObject::Create("Names");
        auto& manager = object.AddComponent<RandomNameAndCountryManager>();
        // Filled in after the component is added, so set-up has to manage without countries; only
        // the draws need them.
        manager.countries = {"france 1", "usa"};
        return object;
    }
};

TEST_F(NamesTest, TheManagerReadsTheShippedNamesAndDrawsAllThree) {
    Engine::AssetDatabase::Global().AddText("TextFiles/names", "Ann\nBob\nCid");
    RandomNameAndCountryManager& manager = *AddManager().GetComponent<RandomNameAndCountryManager>();
    EXPECT_EQ(manager.GetNamesList(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
    const Vossary::RandomPlayerNameCountryInfo info = manager.GetRandomInfo();
    // The draw is random, so the test asks for membership in the list and not for a particular
    // name.
    EXPECT_EQ(std::set<std::string>({"Ann", "Bob", "Cid"}).count(info.PlayerName), 1u);
    // The country's name must derive from the very sprite that was drawn, or the label and the
    // flag could disagree.
    EXPECT_EQ(info.CountryName, manager.GetCountryName(info.CountrySprite));
    manager.countries.clear();
    // Drawing from an empty country list throws instead of returning an empty name.
    EXPECT_THROW(manager.GetRandomCountrySprite(), std::out_of_range);
}

TEST_F(NamesTest, EmptyStretchesAreNamesLikeAnyOtherAndTheListIsNeverEmpty) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
    };
    // The list has one entry more than the text has line feeds: two feeds in "\nAnn\r\n" give
    // three entries, and the empty text gives one.
    const std::vector<Case> cases = {
        {"Ann\nBob\n", {"Ann", "Bob", ""}},
        {"\nAnn\r\n", {"", "Ann\r", ""}},
        {"", {""}},
    };
    for (const Case& test : cases) {
        Engine::AssetDatabase::Global().AddText("TextFiles/names", test.text);
        Engine::GameObject& object = AddManager();
        EXPECT_EQ(object.GetComponent<RandomNameAndCountryManager>()->GetNamesList(), test.names);
        // Removed within the row, so the next manager is set up with no other one present.
        Engine::DestroyImmediate(object);
    }
}

// The split keeps empty entries, so the shipped text must hold no empty line and no final line feed.
TEST_F(NamesTest, EveryShippedNameHasALetter) {
    // Binary mode keeps carriage returns as they are in the file, where text mode on Windows would
    // drop them before the split.
    std::ifstream in(std::string(VOSSARY_SOURCE_DIR) + "/assets/TextFiles/names.txt", std::ios::binary);
    ASSERT_TRUE(in);
    std::ostringstream text;
    text << in.rdbuf();
    Engine::AssetDatabase::Global().AddText("TextFiles/names", text.str());
    Engine::GameObject& object = AddManager();
    const auto& names = object.GetComponent<RandomNameAndCountryManager>()->GetNamesList();
    EXPECT_GT(names.size(), 1u);
    // A name such as "Ann\r" passes, while "" or a lone "\r" has nothing but blanks and fails.
    for (const std::string& name : names) EXPECT_NE(name.find_first_not_of(" \t\r"), std::string::npos);
}

TEST_F(NamesTest, WithoutTheNamesTextTheManagersSetUpFails) {
    AddManager();
    // The failure does not escape from AddManager; it ends up in the error log with the path of
    // the text.
    EXPECT_TRUE(Engine::ErrorLog::Contains("TextFiles/names"));
}

TEST_F(NamesTest, TheLabelShowsAFreshNameEachTimeItIsShownAndKeepsItsTextWithoutTheManager) {
    Engine::GameObject& label = Engine::GameObject::Create("Opponent");
    auto& text = label.AddComponent<UI::Text>();
    text.SetText("placeholder");
    label.AddComponent<Vossary::UI::RandomName>();
    // The label has been active without a manager by now and has left the text alone.
    EXPECT_EQ(text.GetText(), "placeholder");

    Engine::AssetDatabase::Global().AddText("TextFiles/names", "Ann\nBob\nCid\nDee");
    AddManager();
    std::set<std::string> shown;
    // With four equally likely names, twenty showings would all agree with a chance of about 1 in
    // 4 to the power 19, so more than one name is expected.
    for (int showing = 0; showing < 20; ++showing) {
        // Only the change from inactive to active draws a name, so the label has to be switched
        // off first.
        label.SetActive(false);
        label.SetActive(true);
        shown.insert(text.GetText());
    }
    EXPECT_GT(shown.size(), 1u);
    EXPECT_EQ(shown.count("placeholder"), 0u);
}

}  // namespace
