#pragma once
// The one observer list of the engine: catalogue events, phase hooks, platform notifications and
// click events are all this list. Each list is called in one order, oldest observer first (the
// default) or newest first (the catalogue's events).
//
// The rule, while a call runs, for an observer that adds or removes observers (itself included):
//  - an observer added during a call waits for the next call;
//  - a removed observer that has not run yet in this call does not run, and none runs twice;
//  - removal blanks the entry in place, so no position shifts under a running call; the list is
//    compacted when the outermost call ends;
//  - an observer may call the list again; the nested call completes first.
// Observers are delegates (plain data), so a call allocates nothing and a list that grows under a
// running call moves no code that is running.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/engine/Delegate.hpp"

namespace Engine {

enum class CallOrder { OldestFirst, NewestFirst };

template <class... Args>
class ObserverList {
public:
    using Observer = Delegate<Args...>;

    constexpr explicit ObserverList(CallOrder order = CallOrder::OldestFirst) : order(order) {}
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    void Add(const Observer& observer) { entries.push_back(observer); }

    // Removes the oldest equal observer; false when none is in the list.
    bool Remove(const Observer& observer) {
        const auto found = std::find(entries.begin(), entries.end(), observer);
        if (found == entries.end()) return false;
        if (calling > 0) {
            *found = Observer();
            ++blanks;
        } else {
            entries.erase(found);
        }
        return true;
    }

    void RemoveAll() {
        if (calling == 0) {
            entries.clear();
            return;
        }
        for (Observer& entry : entries) entry = Observer();
        blanks = entries.size();
    }

    bool Contains(const Observer& observer) const {
        return std::find(entries.begin(), entries.end(), observer) != entries.end();
    }

    // Room for `count` more observers, for a list that is joined in play.
    void Reserve(std::size_t count) { entries.reserve(entries.size() + count); }

    std::size_t GetCount() const { return entries.size() - blanks; }

    void Raise(Args... args) {
        ForEach([&](const Observer& observer) { observer(args...); });
    }

    // Hands every observer in call order to `invoke`, which calls it (a caller that must survive a
    // failing observer catches there).
    template <class Invoke>
    void ForEach(Invoke&& invoke) {
        const Calling guard(*this);
        // Observers added from here on wait. An observer that adds one may move the entries: calling
        // reads the entry once, before the observer's own code runs.
        const std::size_t count = entries.size();
        if (order == CallOrder::OldestFirst) {
            for (std::size_t i = 0; i < count; ++i) invoke(entries[i]);
        } else {
            for (std::size_t i = count; i > 0; --i) invoke(entries[i - 1]);
        }
    }

private:
    class Calling {
    public:
        explicit Calling(ObserverList& list) : list(list) { ++list.calling; }
        ~Calling() {
            if (--list.calling == 0 && list.blanks > 0) list.Compact();
        }
        Calling(const Calling&) = delete;
        Calling& operator=(const Calling&) = delete;

    private:
        ObserverList& list;
    };

    void Compact() {
        std::erase_if(entries, [](const Observer& entry) { return entry.IsBlank(); });
        blanks = 0;
    }

    std::vector<Observer> entries;
    std::size_t blanks = 0;
    int calling = 0;
    CallOrder order;
};

}  // namespace Engine
