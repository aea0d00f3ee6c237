/*
 * Exercises events that call their subscribed handlers newest first, above all when handlers add,
 * remove, call again or throw during a call. The fixture's probes append their ids to one shared
 * list, and CallOnce clears it first, so an expected vector is the exact order of one call. A
 * probe's `during` action is how a test changes the subscriber list in mid-walk. The later tests
 * cover the catalogue of global events, the text of log messages, the life of the log manager and
 * subscriptions tied to a state.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/core/Events.hpp"
#include "framework/core/PellumLogManager.hpp"
#include "framework/core/StateMachine.hpp"
#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "tests/support/RuntimeFixture.hpp"

namespace {

using Pellum::Event;
using Pellum::Handler;

// A subscriber that records its calls and may act on the list while it runs.
struct Probe {
    int id = 0;
    // Not owned, and must be set before the first call because OnCalled uses it unchecked.
    std::vector<int>* calls = nullptr;
    std::function<void()> during;

    // Records the id before running the action, so in the list a probe stands ahead of everything
    // its action triggers.
    void OnCalled() {
        calls->push_back(id);
        // A copy, so that an action may clear `during` while it runs.
        if (const std::function<void()> action = during) action();
    }
    // Is not subscribed by the tests; it serves to build a handler with the same receiver and a
    // different function.
    void OnOther() {}
};

class EventTest : public ::testing::Test {
protected:
    // The error log is global, so entries left by an earlier test would spoil the counts checked
    // here.
    EventTest() { Engine::ErrorLog::Clear(); }

    // Probes 0..count-1 subscribed in that order.
    void Subscribe(int count) {
        // The size is fixed before any address is taken. Handlers refer to elements of this
        // vector, and growing it later could move them, so a test calls Subscribe once.
        probes.resize(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            probes[i].id = i;
            probes[i].calls = &calls;
            event += Handler(&probes[i], &Probe::OnCalled);
        }
    }
    // Builds a fresh handler; it matches the subscribed one because equality goes by receiver and
    // function, not by identity.
    void Unsubscribe(int index) { event -= Handler(&probes[index], &Probe::OnCalled); }
    std::vector<int> CallOnce() {
        calls.clear();
        event.Call();
        // Returns a copy, so the result stays as it is when the next call clears the list.
        return calls;
    }

    Event<> event{"TestEvent"};
    std::vector<Probe> probes;
    std::vector<int> calls;
};

TEST_F(EventTest, RunsNewestSubscriptionFirst) {
    Subscribe(3);
    EXPECT_EQ(CallOnce(), (std::vector<int>{2, 1, 0}));
}

TEST_F(EventTest, CallWithoutSubscribersDoesNothing) {
    EXPECT_TRUE(CallOnce().empty());
    EXPECT_TRUE(Engine::ErrorLog::Entries().empty());
}

TEST_F(EventTest, DuplicateIsReportedOnceAndStillAdded) {
    Subscribe(1);
    // The second entry is logged as an error but kept, so probe 0 runs twice in one call.
    event += Handler(&probes[0], &Probe::OnCalled);
    ASSERT_EQ(Engine::ErrorLog::Entries().size(), 1u);
    EXPECT_EQ(Engine::ErrorLog::Entries()[0].message, "Event duplicate subscription detected: TestEvent");
    EXPECT_EQ(Engine::ErrorLog::Entries()[0].level, Engine::LogLevel::Error);
    EXPECT_EQ(CallOnce(), (std::vector<int>{0, 0}));

    // Each removal takes one of the equal entries: two runs become one, then none.
    Unsubscribe(0);
    EXPECT_EQ(CallOnce(), (std::vector<int>{0}));
    Unsubscribe(0);
    Unsubscribe(0);  // absent by now: ignored without a report
    EXPECT_TRUE(CallOnce().empty());
    EXPECT_EQ(Engine::ErrorLog::Entries().size(), 1u);
}

TEST_F(EventTest, UnsubscribeRemovesOnlyTheEqualHandler) {
    Subscribe(3);
    event -= Handler(&probes[1], &Probe::OnOther);  // same receiver, other function
    EXPECT_EQ(event.GetSubscriberCount(), 3u);
    Unsubscribe(1);
    EXPECT_EQ(CallOnce(), (std::vector<int>{2, 0}));
}

struct Counter {
    int count = 0;
    void OnCalled() { ++count; }
    void OnConstCalled() const { ++constCalls; }
    // Mutable because the const handler has to count its calls too.
    mutable int constCalls = 0;
};
// Adds nothing; it exists to form handlers from a derived pointer and a base pointer to the same
// object.
struct DerivedCounter : Counter {};

// A free function has no receiver to count in, so the count is global and the test resets it
// before the call.
int s_freeCalls = 0;
void OnFreeCalled() {
    ++s_freeCalls;
}
void OnOtherFreeCalled() {}

TEST(HandlerTest, EqualityIsByReceiverAndFunction) {
    Counter a, b;
    DerivedCounter derived;
    EXPECT_EQ(Handler(&a, &Counter::OnCalled), Handler(&a, &Counter::OnCalled));
    EXPECT_NE(Handler(&a, &Counter::OnCalled), Handler(&b, &Counter::OnCalled));
    EXPECT_NE(Handler(&a, &Counter::OnCalled), Handler(&a, &Counter::OnConstCalled));
    // A receiver passed as a derived pointer equals the same object passed as its base, so either
    // form can be used to unsubscribe.
    EXPECT_EQ(Handler(&derived, &Counter::OnCalled),
              Handler(static_cast<Counter*>(&derived), &Counter::OnCalled));
    EXPECT_EQ(Handler(&OnFreeCalled), Handler(&OnFreeCalled));
    EXPECT_NE(Handler(&OnFreeCalled), Handler(&OnOtherFreeCalled));
}

TEST(HandlerTest, CallsMemberConstMemberAndFreeFunctions) {
    Counter counter;
    const Counter& constant = counter;
    Event<> event{"Kinds"};
    event += Handler(&counter, &Counter::OnCalled);
    event += Handler(&constant, &Counter::OnConstCalled);
    event += Handler(&OnFreeCalled);
    s_freeCalls = 0;
    event.Call();
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(counter.constCalls, 1);
    EXPECT_EQ(s_freeCalls, 1);
}

struct Payload {
    std::string GetName() const { return "Payload"; }
};

struct ArgumentSink {
    std::vector<std::string> seen;
    void OnArguments(const Payload* payload, int count, float time) {
        // std::to_string prints a float with six decimals, which is why 0.5 is expected as
        // 0.500000.
        seen.push_back(payload->GetName() + " " + std::to_string(count) + " " + std::to_string(time));
    }
};

TEST(EventArgumentsTest, HandlersReceiveTheCallArguments) {
    ArgumentSink sink;
    const Payload payload;
    Event<const Payload*, int, float> event{"WithArguments"};
    event += Handler(&sink, &ArgumentSink::OnArguments);
    event.Call(&payload, 3, 0.5f);
    EXPECT_EQ(sink.seen, (std::vector<std::string>{"Payload 3 0.500000"}));
}

TEST_F(EventTest, HandlerRemovingItselfLetsEveryOlderOneRun) {
    Subscribe(3);
    // The walk stands on the very entry that disappears. Probe 0, the next older one, must still
    // run, and probe 1 is missing only from the second call.
    probes[1].during = [this] { Unsubscribe(1); };
    EXPECT_EQ(CallOnce(), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(CallOnce(), (std::vector<int>{2, 0}));
}

TEST_F(EventTest, HandlerAddedDuringCallWaitsForTheNextCall) {
    Subscribe(2);
    Probe late{7, &calls, {}};
    // Probe 0 is the oldest and so runs last. It drops its action after one use, since otherwise
    // the second call would subscribe `late` again.
    probes[0].during = [&] {
        event += Handler(&late, &Probe::OnCalled);
        probes[0].during = nullptr;
    };
    EXPECT_EQ(CallOnce(), (std::vector<int>{1, 0}));
    EXPECT_EQ(CallOnce(), (std::vector<int>{7, 1, 0}));
}

TEST_F(EventTest, RemovalDuringCallCountsAtOnceAndFreesTheHandler) {
    Subscribe(3);
    // Probe 2 runs first, while probe 0 is still waiting for its turn. The count falls from 3 to 2
    // at once, and subscribing 0 again brings it back to 3.
    probes[2].during = [&] {
        probes[2].during = nullptr;
        Unsubscribe(0);
        EXPECT_EQ(event.GetSubscriberCount(), 2u);
        event += Handler(&probes[0], &Probe::OnCalled);  // no longer subscribed: no duplicate
        EXPECT_EQ(event.GetSubscriberCount(), 3u);
    };
    // The new entry for probe 0 counts as added during the call, so it waits. In the next call it
    // is the newest and leads: 0, 2, 1.
    EXPECT_EQ(CallOnce(), (std::vector<int>{2, 1}));
    EXPECT_TRUE(Engine::ErrorLog::Entries().empty());
    EXPECT_EQ(CallOnce(), (std::vector<int>{0, 2, 1}));
}

struct RemovalCase {
    const char* name;
    int runner;                // the probe that removes others while it runs
    // The order matters: removing itself before an older probe and after it shifts the walk's
    // place in different ways, and both have a case.
    std::vector<int> removed;  // in this order
    // The complete order of the call in which the removals happen, the runner included.
    std::vector<int> firstCall;
    // What is left afterwards, with nothing more being removed.
    std::vector<int> secondCall;
};

// Test names and failures show the case's name, not a dump of its bytes.
void PrintTo(const RemovalCase& test, std::ostream* out) {
    *out << test.name;
}

// Joins the probe fixture with the case parameter, so each case starts from a fresh event and an
// empty error log.
class EventRemovalTest : public EventTest, public ::testing::WithParamInterface<RemovalCase> {};

// Four probes 0..3; the walk must keep its place, never revisit a probe, never run a removed one and
// never read past the list.
TEST_P(EventRemovalTest, WalkKeepsItsPlace) {
    const RemovalCase& test = GetParam();
    Subscribe(4);
    probes[test.runner].during = [&] {
        // Cleared first, so the second call only shows the remaining list and removes nothing.
        probes[test.runner].during = nullptr;
        for (const int index : test.removed) Unsubscribe(index);
    };
    EXPECT_EQ(CallOnce(), test.firstCall);
    EXPECT_EQ(CallOnce(), test.secondCall);
}

// In NewerAlreadyRun, probe 2 removes probe 3, which has already run; the walk must still reach 1
// and 0 without skipping or repeating. In NewerAndOlder, probe 1 removes 3 and 2 behind it and 0
// ahead of it: 3, 2, 1 have run by the end of the first call, and only 1 remains for the second.
INSTANTIATE_TEST_SUITE_P(Cases, EventRemovalTest,
                         ::testing::Values(RemovalCase{"OneOlder", 3, {1}, {3, 2, 0}, {3, 2, 0}},
                                           RemovalCase{"AllOlder", 2, {0, 1}, {3, 2}, {3, 2}},
                                           RemovalCase{"NewerAlreadyRun", 2, {3}, {3, 2, 1, 0}, {2, 1, 0}},
                                           RemovalCase{"SelfThenOlder", 2, {2, 0}, {3, 2, 1}, {3, 1}},
                                           RemovalCase{"OlderThenSelf", 2, {0, 2}, {3, 2, 1}, {3, 1}},
                                           RemovalCase{"NewerAndOlder", 1, {3, 2, 0}, {3, 2, 1}, {1}},
                                           RemovalCase{"Everything", 3, {0, 1, 2, 3}, {3}, {}},
                                           RemovalCase{
                                               "OldestRemovesAll", 0, {3, 2, 1, 0}, {3, 2, 1, 0}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventTest, NestedCallsCompleteBeforeTheOuterWalkGoesOn) {
    Subscribe(4);
    // Trace: the outer walk runs 3 and 2, and 2 starts a nested walk that runs 3, 2 and 1. There 1
    // removes 0, so the nested walk ends. The outer walk resumes with 1, whose action is already
    // cleared, and finds 0 gone.
    probes[2].during = [&] {
        probes[2].during = nullptr;  // once: the nested call of the same event does not recurse
        event.Call();
    };
    // The nested call removes the oldest handler; the outer walk must not run it either.
    probes[1].during = [&] {
        probes[1].during = nullptr;
        Unsubscribe(0);
    };
    EXPECT_EQ(CallOnce(), (std::vector<int>{3, 2, 3, 2, 1, 1}));
}

TEST_F(EventTest, NestedCallOfAnotherEventRunsInside) {
    Subscribe(2);
    Event<> inner{"Inner"};
    Probe innerProbe{9, &calls, {}};
    inner += Handler(&innerProbe, &Probe::OnCalled);
    // The inner event runs to its end inside probe 1's turn, which puts 9 between 1 and 0.
    probes[1].during = [&] { inner.Call(); };
    EXPECT_EQ(CallOnce(), (std::vector<int>{1, 9, 0}));
}

TEST_F(EventTest, ThrowingHandlerStopsTheCallAndLeavesTheEventUsable) {
    Subscribe(3);
    probes[1].during = [&] {
        // Cleared before the throw, so the later call can pass through probe 1 normally.
        probes[1].during = nullptr;
        throw std::runtime_error("handler failed");
    };
    calls.clear();
    // Calls the event directly and reads the list from the fixture, since CallOnce cannot return
    // anything when a handler throws. Probe 0 is older than the thrower and does not run.
    EXPECT_THROW(event.Call(), std::runtime_error);
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
    // A walk left half registered by the exception would show up here, because this removal and
    // the next call would still be measured against it.
    Unsubscribe(2);  // no running call is left to adjust
    EXPECT_EQ(CallOnce(), (std::vector<int>{1, 0}));
}

// ---- the catalogue ----

TEST(EventsCatalogueTest, HasEveryMemberInOrderNamedAfterItself) {
    // The position in this list is part of the check, so an event inserted in the middle shifts
    // all later names. The size is spelled out: raising it without adding a name would leave a
    // null pointer at the end.
    static constexpr std::array<const char*, 51> Names = {
        "ApplicationPaused",
        "ApplicationResumed",
        "SceneLoaded",
        "PointerDown",
        "PointerUp",
        "PointerStay",
        "SoundEnabled",
        "SoundDisabled",
        "AnimalSpawned",
        "AnimalsMerged",
        "AnimalEnterGameState",
        "PlayerAnimalEat",
        "CoinsCountChanged",
        "RequestCoinsUpdateToActual",
        "RequestCoinsPickUpAnimationFrom",
        "RequestCoinsPickUpAnimationFromTo",
        "FoodSpawned",
        "FoodEaten",
        "FoodPostEaten",
        "AllFoodEaten",
        "ResetAvailable",
        "RequestReset",
        "RequestSplash",
        "RequestForceReset",
        "BeforeDataReinitializationReset",
        "RequestLevelIncrease",
        "BeforeGenerationReset",
        "Generation",
        "AfterGenerationPreReset",
        "AfterGenerationReset",
        "AfterGenerationPostReset",
        "GameStarted",
        "GameSucceed",
        "GameLosed",
        "RequestGameStart",
        "ProgressChanged",
        "RequestPlayerCellsSave",
        "RequestPlaySound",
        "RequestClickSound",
        "RequestAnimalSpawnFailSound",
        "RequestCollectCoinsSound",
        "RequestSettingsPopUp",
        "SettingsPopUpShown",
        "SettingsPopUpHidden",
        "RequestRigidVibration",
        "RequestContiniousRigidVibration",
        "RequestSuccessVibro",
        "RequestDebugPanelShow",
        "RequestDebugPanelHide",
        "DebugPanelRequestPause",
        "DebugPanelRequestResume",
    };
    const auto& all = Pellum::Events::GetAll();
    // Has to stop the test on a mismatch, because the loop uses the index of one list to read the
    // other.
    ASSERT_EQ(all.size(), Names.size());
    std::set<const Pellum::IEvent*> distinct;
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_NE(all[i], nullptr) << i;
        EXPECT_EQ(all[i]->GetName(), Names[i]) << i;
        // Collects addresses, so an event listed twice in the catalogue makes the set smaller than
        // the list.
        distinct.insert(all[i]);
    }
    EXPECT_EQ(distinct.size(), all.size());
    // Ties a place in the list to the actual object and not just to its name; GameStarted is the
    // 32nd name, index 31.
    EXPECT_EQ(&Pellum::Events::GameStarted, all[31]);
}

// The members that carry arguments, with the argument types their handlers take.
static_assert(std::is_same_v<decltype(Pellum::Events::AnimalSpawned), Event<Vossary::Animal*>>);
// Checked at compile time: a changed argument list stops the build here, with no need to run a
// test.
static_assert(std::is_same_v<decltype(Pellum::Events::AnimalsMerged), Event<Vossary::Animal*>>);
static_assert(std::is_same_v<decltype(Pellum::Events::AnimalEnterGameState), Event<Vossary::Animal*>>);
static_assert(std::is_same_v<decltype(Pellum::Events::PlayerAnimalEat), Event<Vossary::Animal*, int>>);
static_assert(std::is_same_v<decltype(Pellum::Events::RequestCoinsUpdateToActual), Event<float>>);
static_assert(std::is_same_v<decltype(Pellum::Events::RequestCoinsPickUpAnimationFrom), Event<Engine::Vec3>>);
static_assert(std::is_same_v<decltype(Pellum::Events::RequestCoinsPickUpAnimationFromTo),
                             Event<Engine::Vec3, Engine::Vec3>>);
static_assert(std::is_same_v<decltype(Pellum::Events::FoodSpawned), Event<Vossary::Food*>>);
static_assert(std::is_same_v<decltype(Pellum::Events::FoodEaten), Event<Vossary::Food*>>);
static_assert(std::is_same_v<decltype(Pellum::Events::FoodPostEaten), Event<Vossary::Food*>>);
// An event without arguments has an empty argument list, not a void one.
static_assert(std::is_same_v<decltype(Pellum::Events::GameStarted), Event<>>);

TEST(EventsCatalogueTest, SubscribingReturnsTheSameMember) {
    Counter counter;
    // Binding to a reference and comparing addresses shows that the operator returns the event
    // itself and not a copy.
    auto& subscribed = (Pellum::Events::RequestSuccessVibro += Handler(&counter, &Counter::OnCalled));
    EXPECT_EQ(&subscribed, &Pellum::Events::RequestSuccessVibro);
    Pellum::Events::RequestSuccessVibro.Call();
    // The event is global and the counter local, so the test must unsubscribe before it ends;
    // otherwise a later call would reach a dead counter.
    auto& unsubscribed = (Pellum::Events::RequestSuccessVibro -= Handler(&counter, &Counter::OnCalled));
    EXPECT_EQ(&unsubscribed, &Pellum::Events::RequestSuccessVibro);
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(Pellum::Events::RequestSuccessVibro.GetSubscriberCount(), 0u);
}

// ---- the log facade ----

struct Named {
    // Has no tie to the game's types; the formatter needs only a GetName method to print an object
    // by name.
    std::string name;
    const std::string& GetName() const { return name; }
};

TEST(EventCallMessageTest, FollowsTheEventsChannelFormats) {
    const Named cake{"Cake"};
    // A typed null pointer, so the same overload is taken as for a real object and must print the
    // word null without calling GetName.
    const Named* none = nullptr;
    EXPECT_EQ(Pellum::FormatCallMessage("GameStarted"), "GameStarted invoked.");
    EXPECT_EQ(Pellum::FormatCallMessage("FoodEaten", &cake), "FoodEaten with parameter Cake invoked.");
    EXPECT_EQ(Pellum::FormatCallMessage("FoodEaten", none), "FoodEaten with parameter null invoked.");
    EXPECT_EQ(Pellum::FormatCallMessage("RequestCoinsUpdateToActual", 0.5f),
              "RequestCoinsUpdateToActual with parameter 0.5 invoked.");
    EXPECT_EQ(Pellum::FormatCallMessage("PlayerAnimalEat", &cake, 2),
              "PlayerAnimalEat with parameter1 Cake, parameter2 2 invoked.");
    // The two spaces before parameter3 belong to the expected format. With one argument the word
    // carries no number; from two on, each is numbered from 1.
    EXPECT_EQ(Pellum::FormatCallMessage("Three", 1, -2, 3),
              "Three with parameter1 1, parameter2 -2,  parameter3 3 invoked.");
    // Vector components are written with two decimals, whereas the single float above keeps its
    // short form, 0.5.
    EXPECT_EQ(Pellum::FormatCallMessage("RequestCoinsPickUpAnimationFrom", Engine::Vec3(1, 2.5f, -3)),
              "RequestCoinsPickUpAnimationFrom with parameter (1.00, 2.50, -3.00) invoked.");
}

TEST(PellumLogManagerTest, WrapMessageNamesTheChannel) {
    using Pellum::Core::PellumLogManager;
    using Pellum::Core::PellumLogType;
    // The channel has a line of its own. A line break inside the message is kept, and an empty
    // message still leaves the break after the channel name.
    EXPECT_EQ(PellumLogManager::WrapMessage(PellumLogType::Events, "m"), "Pellum Log: Events\nm");
    EXPECT_EQ(PellumLogManager::WrapMessage(PellumLogType::Singleton, "a\nb"), "Pellum Log: Singleton\na\nb");
    EXPECT_EQ(PellumLogManager::WrapMessage(PellumLogType::IAP, ""), "Pellum Log: IAP\n");
}

class PellumLogManagerLifeTest : public Testing::RuntimeFixture {};

TEST_F(PellumLogManagerLifeTest, RegistersItselfAndSurvivesSceneChanges) {
    using Pellum::Core::PellumLogManager;
    // No instance exists until the component is added; asking for one does not create it.
    EXPECT_EQ(PellumLogManager::GetInstance(), nullptr);
    Engine::GameObject& object = Engine::GameObject::Create("PellumLogManager");
    auto& manager = object.AddComponent<PellumLogManager>();
    EXPECT_EQ(PellumLogManager::GetInstance(), &manager);
    // The test never marks the object itself, so adding the component is what made it persistent
    // and lets it outlive the unloading below.
    EXPECT_TRUE(object.IsPersistent());

    runtime.UnloadScene();
    EXPECT_EQ(PellumLogManager::GetInstance(), &manager);
    runtime.DestroyImmediate(object);
    // Destruction must clear the registered instance, or callers would get a pointer to a dead
    // component.
    EXPECT_EQ(PellumLogManager::GetInstance(), nullptr);
}

TEST(StateSubscriptionsTest, EndWhenTheStateIsLeft) {
    struct Host {
        Event<> changed{"Changed"};
    } host;
    struct Listening : Pellum::Core::HostState<Host> {
        using HostState::HostState;
        int calls = 0;
        // Adds the subscription anew on each entry. Nothing here removes it: leaving the state
        // ends whatever was put into `subscriptions`.
        void OnEnter() override { subscriptions.Add(host.changed, this, &Listening::OnCall); }
        void OnCall() { ++calls; }
    };
    // Both states share one host, and `other` subscribes itself when entered, so the second call
    // raises its counter and leaves that of `listening` at 1.
    Listening listening(host), other(host);
    Pellum::Core::StateMachine<Pellum::Core::HostState<Host>> machine;
    machine.ChangeState(listening);
    host.changed.Call();
    machine.ChangeState(other);
    host.changed.Call();
    // Entered again and then left through Exit with no following state, which has to end the
    // subscription just as a change of state does.
    machine.ChangeState(listening);
    machine.Exit();
    host.changed.Call();
    EXPECT_EQ(listening.calls, 1);
    EXPECT_EQ(host.changed.GetSubscriberCount(), 0u);
}

}  // namespace
