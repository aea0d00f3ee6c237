#pragma once
// An ordered list of observers, the one shape of every observer list in the engine (phase hooks,
// notifications, click events). While the list is being called, an observer may add or remove
// observers, itself included:
//  - a removed observer that has not run yet in this call does not run, and none runs twice;
//  - removal blanks the entry and keeps its callable alive until the outermost call ends, so the
//    code that is running is never freed under itself;
//  - an observer added during a call waits for the next call; it is kept aside until then, so the
//    list never moves under a running callable;
//  - an observer may call the list again; the nested call completes first.
// The list is compacted when the outermost call ends. A call allocates nothing.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

using ObserverId = int;

// Ids are unique across every list, so that a holder of several lists can remove by the id alone.
ObserverId NextObserverId();

template <class... Args>
class ObserverList {
public:
    using Observer = std::function<void(Args...)>;

    ObserverList() = default;
    ObserverList(const ObserverList&) = delete;
    ObserverList& operator=(const ObserverList&) = delete;

    // `first` puts it ahead of the observers added before it.
    ObserverId Add(Observer observer, bool first = false) {
        Entry entry{NextObserverId(), std::move(observer), first};
        const ObserverId id = entry.id;
        if (calling > 0) {
            added.push_back(std::move(entry));
        } else {
            Insert(std::move(entry));
        }
        return id;
    }

    // False when no observer has this id.
    bool Remove(ObserverId id) {
        const auto match = [id](const Entry& entry) { return entry.id == id; };
        if (const auto found = std::find_if(entries.begin(), entries.end(), match); found != entries.end()) {
            if (calling > 0) {
                found->id = Removed;
                ++blanks;
            } else {
                entries.erase(found);
            }
            return true;
        }
        return std::erase_if(added, match) > 0;
    }

    void RemoveAll() {
        added.clear();
        if (calling == 0) {
            entries.clear();
            return;
        }
        for (Entry& entry : entries) {
            if (entry.id != Removed) ++blanks;
            entry.id = Removed;
        }
    }

    void Raise(Args... args) {
        ForEach([&](const Observer& observer) { observer(args...); });
    }

    // Hands every observer in order to `invoke` (which calls it: a caller that must survive a failing
    // observer catches there).
    template <class Invoke>
    void ForEach(Invoke&& invoke) {
        const Calling guard(*this);
        // The entries neither move nor grow while any call runs.
        const std::size_t count = entries.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (entries[i].id != Removed) invoke(entries[i].observer);
        }
    }

    std::size_t GetCount() const { return entries.size() - blanks + added.size(); }

private:
    static constexpr ObserverId Removed = 0;

    struct Entry {
        ObserverId id;
        Observer observer;
        bool first = false;
    };

    class Calling {
    public:
        explicit Calling(ObserverList& list) : list(list) { ++list.calling; }
        ~Calling() {
            if (--list.calling == 0) list.Compact();
        }
        Calling(const Calling&) = delete;
        Calling& operator=(const Calling&) = delete;

    private:
        ObserverList& list;
    };

    void Insert(Entry entry) {
        if (entry.first) {
            entries.insert(entries.begin(), std::move(entry));
        } else {
            entries.push_back(std::move(entry));
        }
    }

    void Compact() {
        if (blanks > 0) std::erase_if(entries, [](const Entry& entry) { return entry.id == Removed; });
        blanks = 0;
        if (added.empty()) return;
        for (Entry& entry : added) Insert(std::move(entry));
        added.clear();
    }

    std::vector<Entry> entries;
    std::vector<Entry> added;  // added during a call, joining when the outermost call ends
    std::size_t blanks = 0;
    int calling = 0;
};

}  // namespace Engine
