#pragma once
// The subscriptions of one owner, each ended by the owner's end rather than by a hand-written
// mirror of it:
//
//     subscriptions.Add(Events::GameStarted, this, &Start::OnGameStarted);
//
// Every component has one (`Component::subscriptions`), which the runtime ends right after the
// component's OnDestroy; other owners hold one as a member and it ends when they do. End() ends them
// all early (a state that is left, a pooled object that goes back). A list must outlive the
// subscriptions to it, unless its lifetime token is given (a click event on a button, an event of a
// food): then a list that went first is simply no longer left.
//
// Any list with Add and Remove of its observer type serves: the engine's observer lists and the
// catalogue's events. Room is kept across End(), so an owner that subscribes again allocates nothing.
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/engine/Delegate.hpp"

namespace Engine {

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    ~Subscriptions() { End(); }

    template <class List, class Receiver, class Method>
    void Add(List& list, Receiver* receiver, Method method, std::weak_ptr<const void> listLife = {}) {
        Add(list, typename List::Observer(receiver, method), std::move(listLife));
    }

    template <class List>
    void Add(List& list, const typename List::Observer& observer, std::weak_ptr<const void> listLife = {}) {
        static_assert(sizeof observer <= sizeof(Entry::observer), "observer larger than expected");
        list.Add(observer);
        Entry& entry = entries.emplace_back();
        entry.list = &list;
        entry.remove = &RemoveFrom<List>;
        new (entry.observer) typename List::Observer(observer);
        entry.guarded = !listLife.expired();
        entry.listLife = std::move(listLife);
    }

    // Ends every subscription, newest first.
    void End() {
        while (!entries.empty()) {
            const Entry& entry = entries.back();
            if (!entry.guarded || !entry.listLife.expired()) entry.remove(entry.list, entry.observer);
            entries.pop_back();
        }
    }

    void Reserve(std::size_t count) { entries.reserve(count); }

private:
    struct Entry {
        void* list = nullptr;
        void (*remove)(void* list, const unsigned char* observer) = nullptr;
        alignas(void*) unsigned char observer[2 * sizeof(void*) + Detail::MethodStorageSize] = {};
        std::weak_ptr<const void> listLife;
        bool guarded = false;
    };

    template <class List>
    static void RemoveFrom(void* list, const unsigned char* bytes) {
        // Delegates are plain data, copied with the entry.
        static_cast<List*>(list)->Remove(
            *std::launder(reinterpret_cast<const typename List::Observer*>(bytes)));
    }

    std::vector<Entry> entries;
};

}  // namespace Engine
