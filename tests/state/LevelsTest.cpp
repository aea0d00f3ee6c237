/*
 * Checks how a stored count of completed levels becomes a level number, a template index and
 * finally a spawned level. The settings hold the level list and the 1-based level from which play
 * loops once the list is used up. LevelsManager reads the count from the store, and
 * GenerationManager builds the matching template on each Generation event. Tests write the count
 * straight into the store, so distant levels need no playing through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/core/Events.hpp"
#include "game/race/GenerationManager.hpp"
#include "game/race/Level.hpp"
#include "game/state/GameSettings.hpp"
#include "game/state/LevelsManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "tests/state/StateFixture.hpp"

using Pellum::Events;
using Vossary::GameSettings;
using Vossary::LevelsManager;
using Vossary::PrefsKeys;

namespace {

// ---- settings validation ----

TEST(LevelSettingsTest, ValidationKeepsTheLoopLevelInsideTheLevelList) {
    struct Case {
        int loopFrom;
        int levelCount;
        int expected;
    };
    // The entries all point at this one template, because validation depends on the length of the
    // list. It is declared outside the loop and so outlives the settings that refer to it.
    const Engine::Template level("levels/Level", "Level.json", {});
    // The value is held between 1 and the number of levels: -4 becomes 1 and 12 becomes 10. An
    // empty list gives 0, as there is no level to loop from.
    for (const Case& test : {Case{0, 10, 1}, Case{-4, 10, 1}, Case{12, 10, 10}, Case{3, 10, 3},
                             Case{10, 10, 10}, Case{0, 0, 0}}) {
        GameSettings::LevelSettings settings;
        settings.loopLevelsFromLevel = test.loopFrom;
        settings.levels.assign(static_cast<std::size_t>(test.levelCount), &level);
        settings.Validate();
        EXPECT_EQ(settings.loopLevelsFromLevel, test.expected)
            << test.loopFrom << " with " << test.levelCount;
    }
}

class LevelsTest : public Testing::StateFixture {
public:
    // The settings must be in the database before StartUp reads them, so the level list cannot be
    // changed after this call.
    void Open(int levelCount, int loopFrom) {
        AddSettings(levelCount, loopFrom);
        StartUp();
        Engine::GameObject::Create("LevelsManager").AddComponent<LevelsManager>();
    }
    // The stored value counts completed levels from 0, one less than the number GetLevel reports.
    void SetStoredLevel(int value) { store.SetInt(PrefsKeys::Level, value); }
};

TEST_F(LevelsTest, TheSettingsAssetIsValidatedWhenItLoads) {
    AddSettings(4, 9);
    StartUp();
    const auto& settings = Pellum::Scriptable::ScriptableManager::GetScriptable<GameSettings>();
    // The document says 9 with 4 levels, so reading 4 shows that loading ran the validation.
    EXPECT_EQ(settings.levelSettings.loopLevelsFromLevel, 4);
    EXPECT_EQ(settings.levelSettings.levels.size(), 4u);
    EXPECT_EQ(settings.characterSettings.dragLerp, Testing::DragLerp);
    EXPECT_EQ(settings.gameBalanceSettings.buyAnimalStartPrice, 0);  // absent values stay zero
}

TEST_F(LevelsTest, ALevelListWithAnEmptyEntryFailsToLoadNamingTheEntry) {
    AddDocument("settings/Broken",
                Json{{"settings", "GameSettings"},
                     {"values", {{"levelSettings", {{"levels", Json::array({nullptr})}}}}}});
    // A missing template has to fail at load, and the message must hold the path of the entry so
    // that the broken setting can be found.
    try {
        Engine::AssetDatabase::Global().Get<GameSettings>("settings/Broken");
        FAIL() << "loaded";
    } catch (const Engine::AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("levelSettings.levels[0]"), std::string::npos)
            << error.what();
    }
}

// ---- level numbers ----

struct IndexCase {
    int stored;  // levels completed
    int index;
};

void ExpectIndexes(LevelsTest& test, const std::vector<IndexCase>& cases) {
    for (const IndexCase& entry : cases) {
        test.SetStoredLevel(entry.stored);
        // Shown level numbers keep rising inside the loop; only the index goes back.
        EXPECT_EQ(LevelsManager::GetLevel(), entry.stored + 1);
        EXPECT_EQ(LevelsManager::GetLevelIndex(), entry.index) << "level " << entry.stored + 1;
    }
}

TEST_F(LevelsTest, AFreshStorePlaysTheFirstLevel) {
    Open(10, 3);
    EXPECT_EQ(LevelsManager::GetLevel(), 1);
    EXPECT_EQ(LevelsManager::GetLevelIndex(), 0);
    EXPECT_EQ(LevelsManager::GetLevelsCount(), 10);
}

TEST_F(LevelsTest, TenLevelsLoopingFromTheThirdCycleThroughTemplatesTwoToNine) {
    Open(10, 3);
    // The loop holds 10 - 3 + 1 = 8 templates, starting at index 2. With 18 levels completed, (18
    // - 10) % 8 = 0 leads back to index 2; with 25, 15 % 8 = 7 leads to index 9.
    ExpectIndexes(*this, {{0, 0}, {4, 4}, {9, 9}, {10, 2}, {11, 3}, {17, 9}, {18, 2}, {25, 9}, {26, 2}});
}

TEST_F(LevelsTest, LoopingFromTheLastLevelRepeatsIt) {
    Open(5, 5);
    // The loop is one template long, so any count from 4 upwards stays on index 4.
    ExpectIndexes(*this, {{3, 3}, {4, 4}, {5, 4}, {6, 4}, {40, 4}});
}

TEST_F(LevelsTest, LoopingFromTheFirstLevelRepeatsTheWholeList) {
    Open(5, 1);
    // The loop covers all 5 templates: 5 completed gives index 0, 9 gives 4, and 10 gives 0 again.
    ExpectIndexes(*this, {{4, 4}, {5, 0}, {6, 1}, {9, 4}, {10, 0}});
}

TEST_F(LevelsTest, AnIncreaseAfterTheLastLevelEntersTheLoop) {
    Open(10, 3);
    // Level 10 is the last in the list; completing it stores 10, the first count that falls into
    // the loop.
    SetStoredLevel(9);
    EXPECT_EQ(LevelsManager::GetLevelIndex(), 9);
    Events::RequestLevelIncrease.Call();
    EXPECT_EQ(store.GetInt(PrefsKeys::Level), 10);
    EXPECT_EQ(LevelsManager::GetLevelIndex(), 2);
}

TEST_F(LevelsTest, AStoredLevelBelowZeroReadsAsZeroAndIsReported) {
    Open(10, 3);
    SetStoredLevel(-7);
    EXPECT_EQ(LevelsManager::GetLevel(), 1);
    EXPECT_EQ(LevelsManager::GetLevelIndex(), 0);
    EXPECT_TRUE(Engine::ErrorLog::Contains("below 0"));

    Events::RequestLevelIncrease.Call();  // the next win counts from level 1
    // The increase starts from the corrected 0 and stores 1. Counting on from -7 would store -6
    // and leave the player on level 1.
    EXPECT_EQ(store.GetInt(PrefsKeys::Level), 1);
}

// ---- generation ----

TEST_F(LevelsTest, EveryGenerationReplacesTheLevelWithTheOneOfTheCurrentNumber) {
    Open(3, 1);
    auto& generation =
        Engine::GameObject::Create("GenerationManager").AddComponent<Vossary::GenerationManager>();
    EXPECT_EQ(generation.GetSpawnedLevel(), nullptr);

    Events::Generation.Call();
    // One completed level means level 2, index 1, so the second generation has to build Level2.
    SetStoredLevel(1);
    Events::Generation.Call();
    // The frame gives the replaced level time to disappear; after it, the search must find a
    // single level.
    Frame();

    std::vector<Vossary::Level*> levels;
    runtime.FindObjectsOfType(levels, true);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], generation.GetSpawnedLevel());
    EXPECT_EQ(levels[0]->GetGameObject().GetName(), "Level2");
    EXPECT_EQ(levels[0]->GetGameObject().GetParent(), nullptr);
    EXPECT_EQ(levels[0]->GetPosition(), Engine::Vec3(0));
}

}  // namespace
