// The one observer list, changed by its own observers while it runs, and the subscriptions that end
// by themselves. Lists that go away before their subscribers live on the heap, so the sanitizers see
// any use of a freed one.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/ObserverList.hpp"
#include "platform/engine/Subscriptions.hpp"
#include "platform/ui/ClickEvent.hpp"
#include "tests/support/RuntimeFixture.hpp"

using Engine::CallOrder;
using Engine::ObserverList;

namespace {

// Observers a, b, c, d are in the list, added in that order; e is a spare that an action may add.
// The actor acts on its first call only.
enum class Action { Remove, Add, AddAndRemove, Nest, RemoveThenNest };

// Declared ahead because a probe points back to its scene, while the scene holds its probes by
// value.
struct Scene;

// One observer. It writes its name to the scene's journal when called, and if it is the actor it
// also changes or raises the list from inside that call.
struct Probe {
    Scene* scene = nullptr;
    char name = '?';
    void OnCall(int depth);
};

struct Scene {
    explicit Scene(CallOrder order) : list(order) {}
    ObserverList<int> list;
    // The delegates hold the addresses of these elements, so a scene must not be moved or copied
    // once observers are added.
    Probe probes[5];
    std::vector<std::string> journal;
    char actor = '?';
    Action action = Action::Remove;
    std::vector<char> targets;
    // Keeps the action to one call. Without it, a nested raise would reach the actor again and
    // nest without end.
    bool acted = false;

    // Works for the names 'a' to 'e', which map to probes 0 to 4. The delegate is built anew for
    // each use, so Remove has to find an entry by its object and method.
    Engine::Delegate<int> Of(char name) { return {&probes[name - 'a'], &Probe::OnCall}; }
};

void Probe::OnCall(int depth) {
    Scene& s = *scene;
    // The outer call is written as "b" and a nested one as "b1", so the journal shows which raise
    // reached the observer.
    s.journal.push_back(depth == 0 ? std::string(1, name) : std::string(1, name) + std::to_string(depth));
    if (name != s.actor || s.acted) return;
    // Set before the list is touched, because the nested raise at the end comes back into this
    // function.
    s.acted = true;
    const bool adds = s.action == Action::Add || s.action == Action::AddAndRemove;
    // Also true for Nest and RemoveThenNest. Nest comes with no targets, so the loop removes
    // nothing for it.
    const bool removes = !adds || s.action == Action::AddAndRemove;
    for (char target : s.targets) {
        if (adds) s.list.Add(s.Of(target));
        if (removes) {
            EXPECT_TRUE(s.list.Remove(s.Of(target)));
        }
    }
    // Runs after the removals, so the nested call must already skip the removed observers.
    if (s.action == Action::Nest || s.action == Action::RemoveThenNest) s.list.Raise(depth + 1);
}

TEST(ObserverListTest, AddingAndRemovingDuringACallFollowsOneRule) {
    struct Case {
        const char* what;
        CallOrder order;
        char actor;
        Action action;
        std::vector<char> targets;
        std::vector<std::string> first, second;
    };
    const CallOrder oldest = CallOrder::OldestFirst, newest = CallOrder::NewestFirst;
    // An observer removed before its turn is skipped, in the running call and in a nested one; an
    // added one waits for the next raise. In the case that removes c and calls again, a and b run,
    // the nested call gives a1, b1, d1, and then the outer call resumes after b, skips c and ends
    // with d.
    const std::vector<Case> cases = {
        {"removes itself", oldest, 'b', Action::Remove, {'b'}, {"a", "b", "c", "d"}, {"a", "c", "d"}},
        {"removes a later one", oldest, 'b', Action::Remove, {'c'}, {"a", "b", "d"}, {"a", "b", "d"}},
        {"removes an earlier one", oldest, 'c', Action::Remove, {'a'}, {"a", "b", "c", "d"}, {"b", "c", "d"}},
        {"removes itself and every later one",
         oldest,
         'b',
         Action::Remove,
         {'b', 'c', 'd'},
         {"a", "b"},
         {"a"}},
        {"adds one", oldest, 'b', Action::Add, {'e'}, {"a", "b", "c", "d"}, {"a", "b", "c", "d", "e"}},
        {"adds one and removes it",
         oldest,
         'b',
         Action::AddAndRemove,
         {'e'},
         {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"calls again",
         oldest,
         'b',
         Action::Nest,
         {},
         {"a", "b", "a1", "b1", "c1", "d1", "c", "d"},
         {"a", "b", "c", "d"}},
        {"removes a later one, then calls again",
         oldest,
         'b',
         Action::RemoveThenNest,
         {'c'},
         {"a", "b", "a1", "b1", "d1", "d"},
         {"a", "b", "d"}},
        {"newest first: removes itself",
         newest,
         'c',
         Action::Remove,
         {'c'},
         {"d", "c", "b", "a"},
         {"d", "b", "a"}},
        {"newest first: removes an older one",
         newest,
         'c',
         Action::Remove,
         {'a'},
         {"d", "c", "b"},
         {"d", "c", "b"}},
        {"newest first: removes a newer one",
         newest,
         'b',
         Action::Remove,
         {'d'},
         {"d", "c", "b", "a"},
         {"c", "b", "a"}},
        {"newest first: adds one",
         newest,
         'c',
         Action::Add,
         {'e'},
         {"d", "c", "b", "a"},
         {"e", "d", "c", "b", "a"}},
        {"newest first: calls again",
         newest,
         'c',
         Action::Nest,
         {},
         {"d", "c", "d1", "c1", "b1", "a1", "b", "a"},
         {"d", "c", "b", "a"}},
    };
    for (const Case& test : cases) {
        // On the heap, so that a stale position read after a compaction is an error the sanitizers see.
        auto scene = std::make_unique<Scene>(test.order);
        // The probes get the scene's address, so they can be filled in only once the scene is in
        // its final place on the heap.
        for (int i = 0; i < 5; ++i) scene->probes[i] = {scene.get(), static_cast<char>('a' + i)};
        for (char name : {'a', 'b', 'c', 'd'}) scene->list.Add(scene->Of(name));
        scene->actor = test.actor;
        scene->action = test.action;
        scene->targets = test.targets;
        scene->list.Raise(0);
        EXPECT_EQ(scene->journal, test.first) << test.what;
        scene->journal.clear();
        // The actor has already acted, so this second call changes nothing and shows the list as
        // the first one left it.
        scene->list.Raise(0);
        EXPECT_EQ(scene->journal, test.second) << test.what;
        // Removed observers must not be counted, even if their places were kept while the call was
        // running.
        EXPECT_EQ(scene->list.GetCount(), test.second.size()) << test.what;
    }
}

TEST(ObserverListTest, AnObserverThatThrowsLeavesTheListWhole) {
    struct Failing {
        ObserverList<>* list = nullptr;
        int calls = 0;
        void Count() { ++calls; }
        void Fail() {
            // Both changes are made while the list is running, and the throw then cuts that call
            // short. The list must still drop Fail and take in Count.
            list->Remove({this, &Failing::Fail});
            list->Add({this, &Failing::Count});
            throw std::runtime_error("observer failed");
        }
    } failing;
    ObserverList<> list;
    failing.list = &list;
    list.Add({&failing, &Failing::Fail});
    EXPECT_THROW(list.Raise(), std::runtime_error);
    // If the list still believed it was running, or had kept Fail, this call would miss Count or
    // throw again.
    list.Raise();
    EXPECT_EQ(failing.calls, 1);
    EXPECT_EQ(list.GetCount(), 1u);
}

// ---- subscriptions ----

struct Listener : Engine::Component {
    // Has to be set before the first call, since OnCall writes through it. The counter lives in
    // the test, so it can still be read after the component is gone.
    int* calls = nullptr;
    void OnCall() { ++*calls; }
};

class SubscriptionsTest : public Testing::RuntimeFixture {};

TEST_F(SubscriptionsTest, EndWithTheirComponentAtItsDestructionNotAtItsFreeing) {
    ObserverList<> list;
    int calls = 0;
    Engine::GameObject& object = Engine::GameObject::Create("Listener");
    Listener& listener = object.AddComponent<Listener>();
    listener.calls = &calls;
    listener.subscriptions.Add(list, &listener, &Listener::OnCall);
    list.Raise();
    EXPECT_EQ(calls, 1);
    // A hook of the end of the frame still runs after the destroy and before the object is freed.
    struct Probe {
        ObserverList<>* list;
        void Raise() { list->Raise(); }
    } probe{&list};
    Engine::Subscriptions hooks;
    // The hook raises the list late in the same frame that destroys the listener. The
    // subscriptions object is declared after the probe and is therefore destroyed before it, so
    // the hook ends while its target still exists.
    hooks.Add(runtime.GetHooks(Engine::Phase::EndOfFrame), &probe, &Probe::Raise);
    Engine::Destroy(object);
    Frame();
    // The hook raised the list again in that frame, so a count still at 1 shows that the
    // listener's subscription had ended by then.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST_F(SubscriptionsTest, ADuplicateEndsWithItsCopyAndAListThatWentFirstIsLeftAlone) {
    ObserverList<> kept;
    auto click = std::make_unique<UI::ClickEvent>();
    int calls = 0;
    {
        // This component lives on the stack without a game object, so its subscriptions end
        // through its destructor when the block closes.
        Listener listener;
        listener.calls = &calls;
        listener.subscriptions.Add(kept, &listener, &Listener::OnCall);
        // The same observer added twice makes two entries. The two from this list and one from the
        // click add up to the 3 calls expected below.
        listener.subscriptions.Add(kept, &listener, &Listener::OnCall);
        // The lifetime is passed because this list goes before its subscriber; it lets the
        // subscription tell later that there is nothing left to remove itself from.
        listener.subscriptions.Add(*click, &listener, &Listener::OnCall, click->GetLifetime());
        kept.Raise();
        click->Invoke();
        EXPECT_EQ(calls, 3);
        click.reset();  // the button goes first
    }
    // Both duplicates must be gone. Removing only one entry for the pair would leave a count of 1
    // and a delegate to a dead listener.
    EXPECT_EQ(kept.GetCount(), 0u);
}

TEST_F(SubscriptionsTest, AHookThatThrowsIsLoggedAndTheFrameGoesOn) {
    struct Hooks {
        int calls = 0;
        void Fail() { throw std::runtime_error("hook failed"); }
        void Count() { ++calls; }
    } hooks;
    Engine::Subscriptions subscriptions;
    // Both hooks sit in the same phase, so the count of 1 shows that a throw from one does not
    // keep the other from running.
    subscriptions.Add(runtime.GetHooks(Engine::Phase::Update), &hooks, &Hooks::Fail);
    subscriptions.Add(runtime.GetHooks(Engine::Phase::Update), &hooks, &Hooks::Count);
    Frame();
    EXPECT_EQ(hooks.calls, 1);
    // The exception does not leave Frame; its text ends up in the error log instead.
    EXPECT_TRUE(Engine::ErrorLog::Contains("hook failed"));
}

}  // namespace
