// Observer lists changed by their own observers while they run: phase hooks, notifications, the list
// itself. Callables capture heap-held state, so the sanitizers see any use of a freed one.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/ObserverList.hpp"
#include "tests/support/RuntimeFixture.hpp"

using Engine::ObserverId;
using Engine::ObserverList;

namespace {

// Appends its name to a shared journal; the name lives on the heap with the callable.
std::function<void()> Note(std::vector<std::string>& journal, std::string name) {
    auto owned = std::make_shared<std::string>(std::move(name) + std::string(40, '.'));
    return [&journal, owned] { journal.push_back(owned->substr(0, owned->find('.'))); };
}

TEST(ObserverListTest, RemovalDuringACallSkipsNoneAndRunsNoneAfterItsRemoval) {
    struct Case {
        const char* what;
        int remover;               // index of the observer that removes
        std::vector<int> removed;  // indexes it removes
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"itself", 1, {1}, {"a", "b", "c", "d"}},
        {"the next", 1, {2}, {"a", "b", "d"}},
        {"an earlier one", 2, {0}, {"a", "b", "c", "d"}},
        {"itself and every later one", 1, {1, 2, 3}, {"a", "b"}},
    };
    for (const Case& test : cases) {
        std::vector<std::string> journal;
        ObserverList<> list;
        std::vector<ObserverId> ids;
        bool firstCall = true;
        for (const char* name : {"a", "b", "c", "d"}) {
            const std::size_t index = ids.size();
            auto note = Note(journal, name);
            ids.push_back(list.Add([&, index, note] {
                note();
                if (firstCall && static_cast<int>(index) == test.remover) {
                    for (int removed : test.removed) EXPECT_TRUE(list.Remove(ids[removed]));
                }
            }));
        }
        list.Raise();
        firstCall = false;
        EXPECT_EQ(journal, test.expected) << test.what;
        EXPECT_EQ(list.GetCount(), 4 - test.removed.size()) << test.what;
        journal.clear();
        list.Raise();
        EXPECT_EQ(journal.size(), 4 - test.removed.size()) << test.what;
    }
}

TEST(ObserverListTest, AdditionsWaitForTheNextCallAndNestedCallsCompleteFirst) {
    std::vector<std::string> journal;
    ObserverList<int> list;
    list.Add([&](int depth) {
        journal.push_back("outer" + std::to_string(depth));
        if (depth == 0) {
            list.Add([&](int) { journal.push_back("late"); }, true);
            list.Raise(1);
        }
    });
    list.Add([&](int depth) { journal.push_back("second" + std::to_string(depth)); });
    list.Raise(0);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer0", "outer1", "second1", "second0"}));
    journal.clear();
    list.Raise(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"late", "outer2", "second2"}));
}

TEST(ObserverListTest, AnObserverThatThrowsLeavesTheListWhole) {
    ObserverList<> list;
    int calls = 0;
    ObserverId failing = 0;
    failing = list.Add([&] {
        list.Remove(failing);
        list.Add([&] { ++calls; });
        throw std::runtime_error("observer failed");
    });
    EXPECT_THROW(list.Raise(), std::runtime_error);
    list.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(list.GetCount(), 1u);
}

class RuntimeObserversTest : public Testing::RuntimeFixture {};

TEST_F(RuntimeObserversTest, APhaseHookThatRemovesItselfLetsTheNextRunInTheSameFrame) {
    std::vector<std::string> journal;
    Engine::HookId first = 0;
    auto note = Note(journal, "first");
    first = runtime.AddHook(Engine::Phase::Update, [&, note] {
        note();
        runtime.RemoveHook(first);
    });
    runtime.AddHook(Engine::Phase::Update, Note(journal, "second"));
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second", "second"}));
}

TEST_F(RuntimeObserversTest, ANotificationHandlerMayRemoveItselfAndOthers) {
    std::vector<std::string> journal;
    Engine::HookId self = 0;
    Engine::HookId later = 0;
    auto note = Note(journal, "self");
    self = runtime.FocusChanged().Add([&, note](bool) {
        note();
        runtime.FocusChanged().Remove(self);
        runtime.FocusChanged().Remove(later);
    });
    runtime.FocusChanged().Add([&](bool) { journal.push_back("kept"); });
    later = runtime.FocusChanged().Add([&](bool) { journal.push_back("removed"); });
    runtime.FocusChanged().Raise(true);
    runtime.FocusChanged().Raise(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"self", "kept", "kept"}));
}

}  // namespace
