#pragma once
// Events: small multicast lists of handlers with a name. Handlers run newest first; a duplicate
// subscription is reported in the error log but still added (and then runs twice); every call is
// handed to the log facade.
//
// A call walks the live list, not a copy, from the newest entry to the oldest:
//  - a handler may remove itself; every older handler still runs once;
//  - a handler added during a call sits behind the walk and waits for the next call;
//  - a handler may remove other handlers: one that has not run yet in this call does not run, and
//    none runs twice;
//  - a handler may raise other events, or this one, and the nested call completes first.
// Removals during a call leave an empty entry in place, so no position shifts under a running walk;
// the list is compacted when the outermost call ends.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "framework/core/EventHandler.hpp"
#include "framework/core/EventMessage.hpp"
#include "framework/core/PellumLogManager.hpp"

namespace Pellum {

class IEvent {
public:
    IEvent(const IEvent&) = delete;
    IEvent& operator=(const IEvent&) = delete;

    std::string_view GetName() const { return name; }

protected:
    // `name` must outlive the event; the catalogue passes literals.
    constexpr explicit IEvent(std::string_view name) : name(name) {}
    ~IEvent() = default;

    // Reports a duplicate subscription in the engine's error log. Despite the name nothing is
    // thrown: the subscriber carries on.
    void ThrowSubscribeException() const;

private:
    std::string_view name;
};

template <class... Args>
class Event final : public IEvent {
public:
    using HandlerType = Handler<Args...>;

    constexpr explicit Event(std::string_view name) : IEvent(name) {}

    Event& operator+=(const HandlerType& handler) {
        if (Find(handler) != subscribers.end()) ThrowSubscribeException();
        subscribers.push_back(handler);
        return *this;
    }

    // Room for `count` more subscribers, for a list that is joined in play.
    void Reserve(std::size_t count) { subscribers.reserve(subscribers.size() + count); }

    // Removes the oldest equal handler; nothing happens when none is subscribed.
    Event& operator-=(const HandlerType& handler) {
        const auto found = Find(handler);
        if (found == subscribers.end()) return *this;
        if (runningCalls > 0) {
            *found = HandlerType();
            ++emptyEntries;
        } else {
            subscribers.erase(found);
        }
        return *this;
    }

    void Call(Args... args) {
        const CallRecord record{GetName(), {args...}};
        Core::PellumLogManager::Log(Core::PellumLogType::Events, Core::LogMessage(&record, &FormatCall));
        const RunningCall running(*this);
        for (std::size_t index = subscribers.size(); index > 0;) {
            // The handler may add to the list, which may move it: invoking reads the entry once,
            // before the handler's own code runs.
            subscribers[--index](args...);
        }
    }

    std::size_t GetSubscriberCount() const { return subscribers.size() - emptyEntries; }

private:
    // Counts the calls in progress (nested ones included) and compacts the list after the last.
    class RunningCall {
    public:
        explicit RunningCall(Event& event) : event(event) { ++event.runningCalls; }
        ~RunningCall() {
            if (--event.runningCalls == 0 && event.emptyEntries > 0) event.Compact();
        }
        RunningCall(const RunningCall&) = delete;
        RunningCall& operator=(const RunningCall&) = delete;

    private:
        Event& event;
    };

    struct CallRecord {
        std::string_view name;
        std::tuple<const Args&...> arguments;
    };

    static std::string FormatCall(const void* source) {
        const auto& record = *static_cast<const CallRecord*>(source);
        return std::apply([&](const Args&... args) { return FormatCallMessage(record.name, args...); },
                          record.arguments);
    }

    auto Find(const HandlerType& handler) {
        return std::find(subscribers.begin(), subscribers.end(), handler);
    }

    void Compact() {
        std::erase_if(subscribers, [](const HandlerType& handler) { return handler.IsEmpty(); });
        emptyEntries = 0;
    }

    std::vector<HandlerType> subscribers;
    std::size_t emptyEntries = 0;  // entries removed during the calls in progress
    int runningCalls = 0;
};

}  // namespace Pellum
