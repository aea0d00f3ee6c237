/*
 * Checks how an enemy layout is generated from the stored player board, kept in the store and
 * spawned at four points. A test sets the balance and the player board, then fires the reset: a
 * stored layout that fits the current level is used again, otherwise a new one is drawn and
 * stored. The result is read from the saver, from the stored text and from the active pool
 * elements, which must agree. Generation is random, so many tests run over a range of seeds and
 * compare what holds for each seed, or the greatest value seen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "framework/core/Events.hpp"
#include "game/race/AnimalStates.hpp"
#include "game/race/AnimalsTypeManager.hpp"
#include "game/race/EnemyCellsManager.hpp"
#include "game/race/EnemyCellsSaveManager.hpp"
#include "game/race/EnemyTypes.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/LevelsManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/Runtime.hpp"
#include "tests/state/StateFixture.hpp"

using Pellum::Events;
using Vossary::Animal;
using Vossary::CellData;
using Vossary::EnemyCellsSaveManager;
using Vossary::PrefsKeys;

namespace {

// A spawned enemy reduced to its spawn point index and power, the same pair a CellData record
// holds as i and p, so that spawned enemies and layouts can be compared directly.
struct Enemy {
    int spawn;
    int power;
    bool operator==(const Enemy&) const = default;
};

// Four spawn points on the enemy side, the level and game managers, and the enemy managers, built by
// the real reset sequence from what the store holds.
class EnemyCellsTest : public Testing::StateFixture {
public:
    static constexpr int SpawnPointsCount = 4;

    // Sets the balance that tests start from: at most three copies, one raise and one extra, each
    // with a chance of one half. Tests overwrite the fields they depend on.
    EnemyCellsTest() {
        Vossary::RegisterEnemyTypes();
        AddSettings(3, 1);
        AddAnimalTemplates();
        StartUp();
        // Clears the whole struct first, so a field that is not set below holds its default and
        // not a leftover value.
        Balance() = {};
        Balance().maxEnemiesCount = 3;
        Balance().enemyPowerProbability = 0.5f;
        Balance().maxPowerIncreaseEnemiesCount = 1;
        Balance().enemyIncreaseProbability = 0.5f;
        Balance().maxEnemiesIncreaseCount = 1;
        Engine::GameObject& managers = Engine::GameObject::Create("Managers");
        managers.AddComponent<Vossary::GameManager>();
        managers.AddComponent<Vossary::LevelsManager>();
        BuildEnemyManagers();
    }

    // Returns a reference into the settings object, so what a test writes here applies to the next
    // generation.
    static Vossary::GameSettings::GameBalanceSettings& Balance() {
        return Pellum::Scriptable::ScriptableManager::GetScriptable<Vossary::GameSettings>()
            .gameBalanceSettings;
    }
    // The points lie at x = -3, -1, 1 and 3 with z = 4. These values are exact in a float, which
    // lets GetSpawnedEnemies compare positions with ==.
    static Engine::Vec3 GetSpawnPosition(int index) {
        return {-3.0f + 2.0f * static_cast<float>(index), 0, 4};
    }

    // What a restart does to the enemy side: new managers over the same store.
    void BuildEnemyManagers() {
        // The old managers go before the new ones are created, so two sets never stand side by
        // side to answer the same reset.
        if (enemyManagers) Engine::DestroyImmediate(*enemyManagers);
        enemyManagers = &Engine::GameObject::Create("EnemyManagers");
        auto& cells = enemyManagers->AddComponent<Vossary::EnemyCellsManager>();
        // Points are added in index order, because a record's i is the position in this list.
        for (int index = 0; index < SpawnPointsCount; ++index) {
            Engine::GameObject& point =
                Engine::GameObject::Create("Spawn" + std::to_string(index), enemyManagers);
            point.GetTransform().SetPosition(GetSpawnPosition(index));
            cells.spawnPoints.emplace_back(&point);
        }
        // Has to be set again on each rebuild; the previous saver was destroyed with its object.
        saver = &enemyManagers->AddComponent<EnemyCellsSaveManager>();
    }

    // Takes the records without the surrounding brackets. An empty string stores a board with no
    // records, which is not the same as a missing key: the latter is a first start.
    void SetPlayerBoard(const std::string& list) {
        store.SetString(PrefsKeys::PlayerAnimals, "{\"list\":[" + list + "]}");
    }
    // A first start of the enemy side: nothing stored yet.
    void ForgetLayout() { store.DeleteKey(PrefsKeys::EnemyAnimals); }
    void Reset() { Events::RequestForceReset.Call(); }
    // The fallback text is no valid layout, so a missing key cannot pass for a stored one.
    std::string GetStoredLayout() { return store.GetString(PrefsKeys::EnemyAnimals, "none"); }
    std::vector<CellData> GetLayout() { return saver->GetSavedData().cellsData; }

    // The enemies out of their pools, in spawn-point order; every one must stand on a spawn point,
    // facing the player's side, waiting for the race.
    std::vector<Enemy> GetSpawnedEnemies() {
        std::vector<Enemy> enemies;
        // Each power has its own type and pool, so the power comes from the pool an enemy is found
        // in, not from the enemy itself.
        for (int power = 0; power < Vossary::AnimalsTypeManager::GetAnimalTypesCount(); ++power) {
            const auto type = Vossary::AnimalsTypeManager::GetAnimalTypeByPowerIndex(power);
            for (auto* element : Pellum::Pool::PoolsManager::GetActiveElements(type)) {
                auto& animal = static_cast<Animal&>(*element);
                EXPECT_TRUE(animal.IsInState<Animal::AnimalStateWaitForStartGameEvent>());
                const Engine::Vec3 forward = animal.GetTransform().GetForward();
                EXPECT_NEAR(forward.z, -1, 1e-5f);
                // Stays -1 when no point matches. The enemy is still added to the list, so a later
                // comparison with a layout fails as well.
                int spawn = -1;
                for (int index = 0; index < SpawnPointsCount; ++index) {
                    if (animal.GetPosition() == GetSpawnPosition(index)) spawn = index;
                }
                EXPECT_NE(spawn, -1) << "an enemy off the spawn points";
                enemies.push_back({spawn, power});
            }
        }
        // The pools deliver enemies by power, so they are put in spawn order to match ToEnemies.
        std::ranges::sort(enemies, {}, &Enemy::spawn);
        return enemies;
    }
    // Brings a layout into the form and order of GetSpawnedEnemies; the order of the records
    // themselves is lost.
    static std::vector<Enemy> ToEnemies(const std::vector<CellData>& layout) {
        std::vector<Enemy> enemies;
        for (const CellData& record : layout) enemies.push_back({record.i, record.p});
        std::ranges::sort(enemies, {}, &Enemy::spawn);
        return enemies;
    }
    // The set drops repeated indexes, so the sizes are equal only if no point is used twice. An
    // empty layout counts as distinct.
    static bool HasDistinctSpawns(const std::vector<CellData>& layout) {
        std::set<int> spawns;
        for (const CellData& record : layout) spawns.insert(record.i);
        return spawns.size() == layout.size();
    }
    // Generates afresh from the stored player board under `seed`.
    std::vector<CellData> Generate(unsigned seed) {
        Engine::Random::Seed(seed);
        // With a layout still stored for this level, the reset would reuse it and draw nothing
        // new.
        ForgetLayout();
        Reset();
        return GetLayout();
    }

    // Null until the first build, which is how BuildEnemyManagers knows there is nothing to
    // destroy.
    Engine::GameObject* enemyManagers = nullptr;
    // Points to a component of enemyManagers and is valid only until the next rebuild.
    EnemyCellsSaveManager* saver = nullptr;
};

// With no player board the result is one power-0 enemy, that enemy raised to power 1, or the enemy
// with an extra beside it. An extra has half the power, here 0. A raise and an extra together
// would be a fourth layout and fail the test.
TEST_F(EnemyCellsTest, AFirstStartFacesOneOfThreeLayouts) {
    enum Outcome { OnePower0, OnePower1, TwoPower0 };
    std::array<int, 3> seen{};
    // Many seeds are needed because each of the three layouts has to turn up at least once.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(seed);
        store.DeleteKey(PrefsKeys::PlayerAnimals);
        const std::vector<CellData> layout = Generate(seed);
        EXPECT_EQ(GetSpawnedEnemies(), ToEnemies(layout));
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(GetStoredLayout().rfind(R"({"level":1,"cellsData":[{"i":)", 0), 0u) << GetStoredLayout();
        if (layout.size() == 1 && layout[0].p == 0) {
            ++seen[OnePower0];
        } else if (layout.size() == 1 && layout[0].p == 1) {
            ++seen[OnePower1];
        } else if (layout.size() == 2 && layout[0].p == 0 && layout[1].p == 0 && HasDistinctSpawns(layout)) {
            ++seen[TwoPower0];
        } else {
            ADD_FAILURE() << "unexpected layout " << GetStoredLayout();
        }
    }
    EXPECT_GT(seen[OnePower0], 0);
    EXPECT_GT(seen[OnePower1], 0);
    EXPECT_GT(seen[TwoPower0], 0);
}

// With both chances at 0 the copy keeps its power of 2. Its spawn point is still drawn, so the
// expected text takes the index from the layout.
TEST_F(EnemyCellsTest, TheStoredTextIsTheLevelAndTheRecordsInCompactForm) {
    Balance().enemyPowerProbability = 0;
    Balance().enemyIncreaseProbability = 0;
    SetPlayerBoard(R"({"i":3,"p":2})");
    const std::vector<CellData> layout = Generate(7);
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(GetStoredLayout(),
              R"({"level":1,"cellsData":[{"i":)" + std::to_string(layout[0].i) + R"(,"p":2}]})");
}

// The layout belongs to a level: changing the player board or rebuilding the managers must not
// alter it, while a new level must replace it.
TEST_F(EnemyCellsTest, RetriesAndRestartsFaceTheStoredLayoutAndANewLevelGetsANewOne) {
    Balance().maxEnemiesCount = 4;
    SetPlayerBoard(R"({"i":0,"p":0},{"i":1,"p":1},{"i":2,"p":2})");
    Engine::Random::Seed(3);
    // Nothing is stored yet, so this reset generates the layout that the later ones must
    // reproduce.
    Reset();
    const std::string layout = GetStoredLayout();
    const std::vector<Enemy> enemies = GetSpawnedEnemies();
    ASSERT_FALSE(enemies.empty());

    SetPlayerBoard(R"({"i":0,"p":5})");  // the player's board changed since
    Reset();
    EXPECT_EQ(GetStoredLayout(), layout);
    EXPECT_EQ(GetSpawnedEnemies(), enemies);

    // Only the store survives this, so an equal layout afterwards must have been read from it.
    BuildEnemyManagers();
    Reset();
    EXPECT_EQ(GetStoredLayout(), layout) << "after a restart";
    EXPECT_EQ(GetSpawnedEnemies(), enemies);

    store.SetInt(PrefsKeys::LevelIncrease, 1);  // the level was won
    Reset();
    EXPECT_EQ(saver->GetSavedData().level, 2);
    EXPECT_EQ(GetStoredLayout().rfind(R"({"level":2,"cellsData":[{"i":)", 0), 0u);
    const std::vector<Enemy> next = GetSpawnedEnemies();
    ASSERT_FALSE(next.empty());
    // The first board had powers up to 2, which a raise brings to 3 at most, so a 5 can only come
    // from the new board.
    EXPECT_TRUE(std::ranges::any_of(next, [](const Enemy& enemy) { return enemy.power == 5; }))
        << "generated from the board as it is now";
}

// Each record has its own power and raises and extras are off, so the powers in a layout tell
// which records were copied.
TEST_F(EnemyCellsTest, AtMostMaxEnemiesCountDistinctPlayerRecordsAreCopied) {
    Balance().enemyPowerProbability = 0;
    Balance().enemyIncreaseProbability = 0;
    SetPlayerBoard(R"({"i":0,"p":0},{"i":1,"p":1},{"i":2,"p":2},{"i":3,"p":3},{"i":4,"p":4})");
    std::set<int> everCopied;
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        const std::vector<CellData> layout = Generate(seed);
        ASSERT_EQ(layout.size(), 3u);
        std::set<int> powers;
        for (const CellData& record : layout) powers.insert(record.p);
        EXPECT_EQ(powers.size(), 3u) << "three different records";
        everCopied.insert(powers.begin(), powers.end());
        EXPECT_TRUE(HasDistinctSpawns(layout));
    }
    EXPECT_EQ(everCopied, (std::set<int>{0, 1, 2, 3, 4})) << "any record may be drawn";
}

// The greatest number of raised copies over all seeds must equal the expected one, so the cap has
// to be reached as well as kept. A single seed may raise fewer.
TEST_F(EnemyCellsTest, RaisingRespectsTheLastPowerAndItsCap) {
    struct Case {
        const char* what;
        const char* board;
        int cap;
        int maxRaised;
    };
    const Case cases[] = {
        {"a power-5 copy is never raised", R"({"i":0,"p":5},{"i":1,"p":5},{"i":2,"p":5})", 3, 0},
        {"at most the cap", R"({"i":0,"p":0},{"i":1,"p":0},{"i":2,"p":0})", 1, 1},
    };
    Balance().enemyPowerProbability = 1;
    Balance().enemyIncreaseProbability = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Balance().maxPowerIncreaseEnemiesCount = c.cap;
        SetPlayerBoard(c.board);
        // Relies on the table: a case that expects no raise has a board of power 5 only, the other
        // a board of power 0 only. A new case must fit this or change the line.
        const int basePower = c.maxRaised == 0 ? 5 : 0;
        int mostRaised = 0;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const std::vector<CellData> layout = Generate(seed);
            ASSERT_EQ(layout.size(), 3u);
            // Extras are off, so a power that differs from the base can only be a raise.
            const auto raised =
                std::ranges::count_if(layout, [&](const CellData& r) { return r.p != basePower; });
            mostRaised = std::max(mostRaised, static_cast<int>(raised));
        }
        EXPECT_EQ(mostRaised, c.maxRaised);
    }
}

// The same seed gives the same spawn points whether a cap or the last power forbade a raise: every
// branch still makes its draw.
TEST_F(EnemyCellsTest, ACapForbidsTheRaiseButNotItsDraw) {
    // A raise is certain wherever it is allowed, so the two runs of a seed differ only in the cap.
    // If the forbidden raise skipped its draw, the later draws would shift and the spawn points
    // would no longer match.
    Balance().enemyPowerProbability = 1;
    Balance().enemyIncreaseProbability = 0;
    SetPlayerBoard(R"({"i":0,"p":0},{"i":1,"p":1},{"i":2,"p":5})");
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Balance().maxPowerIncreaseEnemiesCount = 3;
        const std::vector<CellData> uncapped = Generate(seed);
        Balance().maxPowerIncreaseEnemiesCount = 0;
        const std::vector<CellData> capped = Generate(seed);
        ASSERT_EQ(uncapped.size(), capped.size());
        for (std::size_t k = 0; k < capped.size(); ++k) {
            EXPECT_EQ(uncapped[k].i, capped[k].i);
            // The run with cap 0 holds the plain copies. The difference is 1 for a raised copy and
            // 0 for one left alone, such as the power-5 record.
            const int raisedBy = uncapped[k].p - capped[k].p;
            EXPECT_TRUE(raisedBy == 0 || raisedBy == 1) << raisedBy;
        }
    }
}

TEST_F(EnemyCellsTest, AnExtraEnemyHasHalfThePowerRoundedToEven) {
    // Indexed by the copied power: halves of 0 to 5 are 0, 0.5, 1, 1.5, 2 and 2.5, and ties go to
    // the even number, so 1.5 gives 2 and 2.5 also gives 2.
    const std::array<int, 6> extraPower = {0, 0, 1, 2, 2, 2};
    Balance().enemyPowerProbability = 0;
    Balance().enemyIncreaseProbability = 1;
    for (int power = 0; power < 6; ++power) {
        SCOPED_TRACE(power);
        SetPlayerBoard(R"({"i":2,"p":)" + std::to_string(power) + "}");
        std::vector<CellData> layout;
        // Even with a chance of 1 a seed may bring no extra, so seeds are tried until one does.
        // The loop stops there, so the layout still matches the spawned enemies.
        for (unsigned seed = 1; seed <= 40 && layout.size() != 2; ++seed) layout = Generate(seed);
        ASSERT_EQ(layout.size(), 2u) << "the extra branch never came up";
        // The copy comes first in the layout and its extra second.
        EXPECT_EQ(layout[0].p, power);
        EXPECT_EQ(layout[1].p, extraPower[power]);
        EXPECT_TRUE(HasDistinctSpawns(layout));
        EXPECT_EQ(GetSpawnedEnemies(), ToEnemies(layout));
    }
}

// Extras are limited by the free spawn points and by their own cap. Four copies leave no room
// despite a cap of 4; two copies with a cap of 1 give 2 + 1 = 3 enemies.
TEST_F(EnemyCellsTest, ExtrasStopAtTheSpawnPointsAndAtTheirCap) {
    struct Case {
        const char* what;
        const char* board;
        int maxEnemies;
        int cap;
        std::size_t mostEnemies;
    };
    const Case cases[] = {
        {"copies fill every spawn point", R"({"i":0,"p":1},{"i":1,"p":1},{"i":2,"p":1},{"i":3,"p":1})", 4, 4,
         4},
        {"two copies, two extras at most", R"({"i":0,"p":1},{"i":1,"p":1})", 4, 4, 4},
        {"two copies, one extra at most", R"({"i":0,"p":1},{"i":1,"p":1})", 4, 1, 3},
    };
    Balance().enemyPowerProbability = 0;
    Balance().enemyIncreaseProbability = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Balance().maxEnemiesCount = c.maxEnemies;
        Balance().maxEnemiesIncreaseCount = c.cap;
        SetPlayerBoard(c.board);
        std::size_t mostEnemies = 0;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            const std::vector<CellData> layout = Generate(seed);
            EXPECT_TRUE(HasDistinctSpawns(layout));
            mostEnemies = std::max(mostEnemies, layout.size());
        }
        // Equality demands that some seed reaches the limit, not only that none exceeds it.
        EXPECT_EQ(mostEnemies, c.mostEnemies);
    }
}

// A layout never holds more enemies than spawn points, so a retry always meets the stored one.
TEST_F(EnemyCellsTest, CopiesBeyondTheSpawnPointsShareThemAndAreRespawnedAsTheyAre) {
    // Six copies for four points, so the last two must share. Extras are certain where allowed,
    // yet none may come because no point is free.
    Balance().maxEnemiesCount = 6;
    Balance().enemyIncreaseProbability = 1;
    SetPlayerBoard(R"({"i":0,"p":0},{"i":1,"p":0},{"i":2,"p":0},{"i":3,"p":0},{"i":4,"p":0},{"i":5,"p":0})");
    const std::vector<CellData> layout = Generate(5);
    ASSERT_EQ(layout.size(), 6u) << "every copy, and no extras once every point is taken";
    EXPECT_TRUE(HasDistinctSpawns({layout.begin(), layout.begin() + SpawnPointsCount}));
    EXPECT_FALSE(HasDistinctSpawns(layout)) << "a new pass of the points for the later copies";
    EXPECT_EQ(GetSpawnedEnemies(), ToEnemies(layout));
    const std::string stored = GetStoredLayout();
    // The stored six records lie within the 6 copies plus 1 extra that a generation may make, so
    // shared points alone do not cause a new layout.
    Reset();
    EXPECT_EQ(GetStoredLayout(), stored);
    EXPECT_EQ(GetSpawnedEnemies(), ToEnemies(layout));
}

// An empty layout is stored with its level like any other.
TEST_F(EnemyCellsTest, AnEmptyPlayerBoardGivesNoEnemies) {
    SetPlayerBoard("");
    Generate(1);
    EXPECT_EQ(GetStoredLayout(), R"({"level":1,"cellsData":[]})");
    EXPECT_TRUE(GetSpawnedEnemies().empty());
}

// Spawn indexes run from 0 to 3 and powers from 0 to 5. A single record outside them, a record
// without a power, too many records or unreadable text makes the whole layout unusable.
TEST_F(EnemyCellsTest, AStoredLayoutThatCannotBePlacedIsMadeAfreshAndReported) {
    const char* damaged[] = {
        R"({"level":1,"cellsData":[{"i":0,"p":0},{"i":4,"p":0}]})",
        R"({"level":1,"cellsData":[{"i":-1,"p":0}]})",
        R"({"level":1,"cellsData":[{"i":1,"p":6}]})",
        R"({"level":1,"cellsData":[{"i":1,"p":-1}]})",
        R"({"level":1,"cellsData":[{"i":1}]})",
        // One more than a generation makes: at most maxEnemiesCount copies and maxEnemiesIncreaseCount
        // extras.
        R"({"level":1,"cellsData":[{"i":0,"p":0},{"i":1,"p":0},{"i":2,"p":0},{"i":3,"p":0},{"i":3,"p":0}]})",
        R"(not json)",
    };
    Balance().enemyPowerProbability = 0;
    Balance().enemyIncreaseProbability = 0;
    Balance().maxEnemiesCount = 3;
    Balance().maxEnemiesIncreaseCount = 1;
    // None of the damaged texts contains power 3, so finding it shows that the layout was
    // generated again.
    SetPlayerBoard(R"({"i":0,"p":3})");
    for (const char* text : damaged) {
        SCOPED_TRACE(text);
        // Cleared in each pass, so the report found below belongs to this text.
        Engine::ErrorLog::Clear();
        store.SetString(PrefsKeys::EnemyAnimals, text);
        Reset();
        const std::vector<CellData> layout = GetLayout();
        ASSERT_EQ(layout.size(), 1u);
        EXPECT_EQ(layout[0].p, 3);
        EXPECT_EQ(GetSpawnedEnemies(), ToEnemies(layout));
        EXPECT_TRUE(Engine::ErrorLog::Contains("enem.anim"));
    }
}

// A chance of 0.25 over 400 draws should happen about 100 times; the bounds of 60 and 140 leave
// more than four standard deviations on either side. A chance of 1 must never fail.
TEST_F(EnemyCellsTest, TheProbabilityTestIsADrawFromZeroToAHundred) {
    Engine::Random::Seed(11);
    int happened = 0;
    for (int draw = 0; draw < 400; ++draw) {
        EXPECT_TRUE(saver->IsProbabilityHappens(1));
        happened += saver->IsProbabilityHappens(0.25f) ? 1 : 0;
    }
    EXPECT_GT(happened, 60);
    EXPECT_LT(happened, 140);
    // Four draws must yield each spawn index once, after which nothing is left to draw.
    Pellum::Utils::ExclusiveRandom<int> indexes = saver->GetExclusiveRandomCellsIndexes();
    std::set<int> drawn;
    for (int draw = 0; draw < SpawnPointsCount; ++draw) drawn.insert(indexes.GetNext());
    EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3}));
    EXPECT_FALSE(indexes.HasNext());
}

}  // namespace
