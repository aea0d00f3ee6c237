/*
 * Follows an attempt from start to result to reset, and checks which events are raised, in which
 * order, and what is left in the stored preferences. Tests drive the game through events and the
 * static calls of GameManager, while a Recording or the ResetProbe writes what happened into one
 * shared list. A win leaves a pending flag in the preferences, and the next reset turns it into a
 * higher level before the new level is built. The last tests cover how the reported score decides
 * the race.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/core/Events.hpp"
#include "framework/utils/PrefsX.hpp"
#include "game/race/GenerationManager.hpp"
#include "game/state/GameManager.hpp"
#include "game/state/LevelsManager.hpp"
#include "game/state/PrefsKeys.hpp"
#include "platform/engine/Subscriptions.hpp"
#include "tests/state/StateFixture.hpp"

using Pellum::Events;
using Pellum::Utils::PrefsX;
using Vossary::GameManager;
using Vossary::LevelsManager;
using Vossary::PrefsKeys;

namespace {

// One list for the recordings and the probe, so that events and pool returns appear in a single
// order. Creating a Recording empties it, hence only one should be in use at a time.
std::vector<std::string> calls;

// The event is a template argument, so each event gets its own plain function that knows its name
// without any captured data.
template <auto& E>
void Record() {
    calls.emplace_back(E.GetName());
}

// Records the named events, in the order they are raised, while it exists.
template <auto&... E>
class Recording {
public:
    Recording() {
        // Cleared before subscribing, so nothing from an earlier recording or test is counted.
        calls.clear();
        (listening.Add(E, Pellum::Handler<>(&Record<E>)), ...);
    }

    int Count(std::string_view name) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), name));
    }

private:
    // Owning the subscriptions as a member is what ties listening to the lifetime of the
    // recording.
    Engine::Subscriptions listening;
};

using ResultRecording = Recording<Events::GameStarted, Events::GameSucceed, Events::GameLosed,
                                  Events::RequestSplash, Events::RequestLevelIncrease>;

// A pooled object that notes, when the reset returns it, what the game state looked like.
class ResetProbe : public Pellum::Pool::PoolableElement {
public:
    void OnReturned() override {
        // Written whether or not a Recording exists, since this is a direct call from the pool and
        // not an event.
        calls.emplace_back("ReturnAllElements");
        flagsClearedWhenReturned = !GameManager::IsGameStarted() && !GameManager::IsGameSucceed();
    }
    bool flagsClearedWhenReturned = false;
};

class GameManagerTest : public Testing::StateFixture {
public:
    GameManagerTest() {
        // The type registry is global while a fixture is built for each test, so the probe's type
        // is registered by the first fixture only.
        static bool registered = false;
        if (!registered) {
            registered = true;
            Engine::TypeRegistry::Global().Component<ResetProbe>("ResetProbe");
        }
        // Three levels looping from the first: a win on level 1 has a distinct Level2 to move on
        // to.
        AddSettings(3, 1);
        // The probe needs a pooled template of its own, added before StartUp so that the pools can
        // supply it.
        AddDocument("pooled/ResetProbe",
                    Json{{"template",
                          {{"name", "Probe"}, {"components", Json::array({Json{{"type", "ResetProbe"}}})}}}});
        StartUp();
        BuildScene();
    }

    // The managers of the scene that take part in a reset.
    static void BuildScene() {
        // Static and free of fixture state, so a test can build the same scene again inside
        // another runtime.
        Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        Engine::GameObject::Create("LevelsManager").AddComponent<LevelsManager>();
        Engine::GameObject::Create("GenerationManager").AddComponent<Vossary::GenerationManager>();
    }

    static void RequestReset() {
        // ResetAvailable grants the permission; RequestReset without it is ignored.
        Events::ResetAvailable.Call();
        Events::RequestReset.Call();
    }

    static void Win() {
        // The attempt is started first, then won. Afterwards the level increase is pending, not
        // yet carried out.
        Events::RequestGameStart.Call();
        GameManager::SuccessGame();
    }

    // A missing key reads as false, so a fresh store has nothing pending.
    static bool IsLevelIncreasePending() { return PrefsX::GetBool(PrefsKeys::LevelIncrease, false); }
};

TEST_F(GameManagerTest, TheFlagsStartFalseAndASecondStartIsIgnored) {
    EXPECT_FALSE(GameManager::IsGameStarted());
    EXPECT_FALSE(GameManager::IsGameSucceed());
    EXPECT_FALSE(GameManager::IsGameLosed());

    ResultRecording recording;
    Events::RequestGameStart.Call();
    Events::RequestGameStart.Call();
    EXPECT_TRUE(GameManager::IsGameStarted());
    EXPECT_EQ(recording.Count("GameStarted"), 1);
}

TEST_F(GameManagerTest, OnlyTheFirstResultOfAnAttemptCounts) {
    struct Case {
        void (*first)();
        void (*second)();
        bool won;
    };
    for (const Case& test : {Case{&GameManager::SuccessGame, &GameManager::LoseGame, true},
                             Case{&GameManager::LoseGame, &GameManager::SuccessGame, false},
                             Case{&GameManager::SuccessGame, &GameManager::SuccessGame, true}}) {
        // The reset opens a new attempt, and clearing the flag makes the last check of the pass
        // depend on this case alone.
        Events::RequestForceReset.Call();
        PrefsX::SetBool(PrefsKeys::LevelIncrease, false);
        Events::RequestGameStart.Call();
        test.first();
        // Created after the first result, so an empty list proves that the second one raised none
        // of the recorded events.
        ResultRecording recording;
        test.second();
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(GameManager::IsGameSucceed(), test.won);
        EXPECT_EQ(GameManager::IsGameLosed(), !test.won);
        EXPECT_EQ(IsLevelIncreasePending(), test.won);
    }
}

TEST_F(GameManagerTest, AResetNeedsPermissionAndIsHonouredOnce) {
    ResultRecording recording;
    Events::RequestReset.Call();
    EXPECT_EQ(recording.Count("RequestSplash"), 0);

    Events::ResetAvailable.Call();
    Events::RequestReset.Call();
    // The first request uses up the permission, so this one must not bring a second splash.
    Events::RequestReset.Call();
    EXPECT_EQ(recording.Count("RequestSplash"), 1);
}

TEST_F(GameManagerTest, TheForcedResetRunsItsStepsInOrder) {
    // An element has to be out of its pool for the reset to return it, so the probe is retrieved
    // and left active.
    Pellum::Pool::PoolsManager::RetrieveElement<ResetProbe>();
    // Without a win no level increase would be pending, and that step would be absent from the
    // sequence.
    Win();
    Recording<Events::BeforeDataReinitializationReset, Events::RequestLevelIncrease,
              Events::BeforeGenerationReset, Events::Generation, Events::AfterGenerationPreReset,
              Events::AfterGenerationReset, Events::AfterGenerationPostReset>
        recording;
    Events::RequestForceReset.Call();
    // The order carries meaning: the level number rises before Generation, so the new level is the
    // next one, and pooled objects go back before the new level is generated.
    EXPECT_EQ(calls, (std::vector<std::string>{"BeforeDataReinitializationReset", "RequestLevelIncrease",
                                               "ReturnAllElements", "BeforeGenerationReset", "Generation",
                                               "AfterGenerationPreReset", "AfterGenerationReset",
                                               "AfterGenerationPostReset"}));
    EXPECT_TRUE(Pellum::Pool::PoolsManager::GetActiveElements<ResetProbe>().empty());
}

// Objects returned to a pool may ask for the game state in OnReturned. They must already see the
// attempt as over, which the probe records at that moment.
TEST_F(GameManagerTest, TheFlagsAreClearedBeforeThePoolsAreEmptied) {
    ResetProbe& probe = Pellum::Pool::PoolsManager::RetrieveElement<ResetProbe>();
    Win();
    Events::RequestForceReset.Call();
    EXPECT_TRUE(probe.flagsClearedWhenReturned);
}

TEST_F(GameManagerTest, AForcedResetInTheMiddleOfARaceClearsEveryFlag) {
    // Granted but not used, so that the ordinary request further down can show whether the
    // permission survived.
    Events::ResetAvailable.Call();
    Events::RequestGameStart.Call();
    Events::RequestForceReset.Call();
    EXPECT_FALSE(GameManager::IsGameStarted());
    EXPECT_FALSE(GameManager::IsGameSucceed());
    EXPECT_FALSE(GameManager::IsGameLosed());

    ResultRecording recording;
    Events::RequestReset.Call();  // the permission went with the reset
    EXPECT_EQ(recording.Count("RequestSplash"), 0);
    Events::RequestGameStart.Call();  // and a new race may start
    EXPECT_EQ(recording.Count("GameStarted"), 1);
}

TEST_F(GameManagerTest, AWinRaisesTheLevelOnceAtTheNextResetAndTheLevelBuiltIsTheNextOne) {
    Win();
    EXPECT_TRUE(IsLevelIncreasePending());
    // The win alone does not change the level number; it moves only with a reset.
    EXPECT_EQ(LevelsManager::GetLevel(), 1);

    ResultRecording recording;
    RequestReset();
    // Two more resets follow the requested one. The pending flag is used up once, so the three
    // together yield a single increase and level 2, not 4.
    Events::RequestForceReset.Call();
    Events::RequestForceReset.Call();
    EXPECT_EQ(recording.Count("RequestLevelIncrease"), 1);
    EXPECT_FALSE(IsLevelIncreasePending());
    EXPECT_EQ(LevelsManager::GetLevel(), 2);
    // The name shows that the increase came before the building: the other way round, Level1 would
    // stand here while the number already said 2.
    EXPECT_EQ(Vossary::GenerationManager::GetInstance()->GetSpawnedLevel()->GetGameObject().GetName(),
              "Level2");
}

TEST_F(GameManagerTest, ALossLeavesTheLevelAlone) {
    Events::RequestGameStart.Call();
    GameManager::LoseGame();
    EXPECT_FALSE(IsLevelIncreasePending());
    ResultRecording recording;
    Events::RequestForceReset.Call();
    EXPECT_EQ(recording.Count("RequestLevelIncrease"), 0);
    EXPECT_EQ(LevelsManager::GetLevel(), 1);
}

TEST_F(GameManagerTest, AWinBeforeTheApplicationEndsRaisesTheLevelAtTheFirstResetOfTheNextRun) {
    runtime.UnloadScene();  // each run below is a whole application on the same store
    {
        // This runtime ends with its block, before the second is created. The pending flag lives
        // in the store, which belongs to the fixture and outlasts both.
        Engine::Runtime firstRun;
        BuildScene();
        Win();
    }  // the application ends before any reset
    EXPECT_EQ(LevelsManager::GetLevel(), 1);

    Engine::Runtime secondRun;
    BuildScene();
    EXPECT_FALSE(GameManager::IsGameSucceed());  // a new run starts with every flag false
    Events::RequestForceReset.Call();            // the reset after the scene loads
    EXPECT_EQ(LevelsManager::GetLevel(), 2);
    EXPECT_FALSE(IsLevelIncreasePending());
    EXPECT_EQ(Vossary::GenerationManager::GetInstance()->GetSpawnedLevel()->GetGameObject().GetName(),
              "Level2");
}

// ---- the race result ----

// What the race's sides would report: this scene has no race.
void ReportScore(int player, int enemy, int racers) {
    // The order is player, enemy, number of racers; the first two are pieces eaten.
    Vossary::RaceScoreChanged.Call({player, enemy, racers});
}

TEST_F(GameManagerTest, TheRaceGoesToThePlayerUnlessTheyAteStrictlyLess) {
    struct Case {
        int player;
        int enemy;
        bool won;
    };
    for (const Case& test : {Case{0, 0, true}, Case{5, 5, true}, Case{10, 9, true}, Case{9, 10, false}}) {
        Events::RequestForceReset.Call();
        // A reset discards the reported score, so one is needed again before the start. It names 2
        // racers because a count of 0 would settle the race at once.
        ReportScore(0, 0, 2);
        Events::RequestGameStart.Call();
        ReportScore(test.player, test.enemy, 2);
        ResultRecording recording;
        Events::AllFoodEaten.Call();
        // The second call must not produce another result, which the counts of exactly 1 or 0
        // below confirm.
        Events::AllFoodEaten.Call();
        EXPECT_EQ(recording.Count("GameSucceed"), test.won ? 1 : 0) << test.player << " : " << test.enemy;
        EXPECT_EQ(recording.Count("GameLosed"), test.won ? 0 : 1) << test.player << " : " << test.enemy;
        EXPECT_EQ(IsLevelIncreasePending(), test.won);
        // Otherwise the reset at the top of the next pass would turn this win into a level
        // increase.
        PrefsX::SetBool(PrefsKeys::LevelIncrease, false);
    }
}

// No piece would ever be eaten, so no last food would ever end the race.
TEST_F(GameManagerTest, ARaceWithoutAnyAnimalIsDecidedWhenItStarts) {
    Events::RequestForceReset.Call();
    // With 0 racers the start itself settles the race, and the score 0 : 0 makes it a win.
    ReportScore(0, 0, 0);
    ResultRecording recording;
    Events::RequestGameStart.Call();
    EXPECT_EQ(recording.Count("GameSucceed"), 1) << "a tie goes to the player";
    Events::AllFoodEaten.Call();
    // The sum stays at 1: food reported as eaten after the decision adds neither a win nor a loss.
    EXPECT_EQ(recording.Count("GameSucceed") + recording.Count("GameLosed"), 1);
}

// The score of an earlier attempt never decides this one.
TEST_F(GameManagerTest, WithoutAReportedScoreTheRaceStaysUndecidedAndTheFaultIsLogged) {
    // A score of 3 to 1 would win if it were still valid. The reset that follows has to drop it.
    ReportScore(3, 1, 2);
    Events::RequestForceReset.Call();
    Events::RequestGameStart.Call();
    ResultRecording recording;
    Events::AllFoodEaten.Call();
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Engine::ErrorLog::Contains("no race score source"));
}

}  // namespace
