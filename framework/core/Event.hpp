#pragma once
// Events: the engine's observer list with a name, called newest handler first. A duplicate
// subscription is reported in the error log but still added (and then runs twice); every call is
// handed to the log facade. Handlers that add or remove handlers during a call follow the rule of
// Engine::ObserverList: one added waits for the next call, one removed that has not run yet does not
// run, a handler may remove itself and every older handler still runs once, nested calls complete
// first.
#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>

#include "framework/core/EventHandler.hpp"
#include "framework/core/EventMessage.hpp"
#include "framework/core/PellumLogManager.hpp"
#include "platform/engine/ObserverList.hpp"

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
    using Observer = HandlerType;

    constexpr explicit Event(std::string_view name) : IEvent(name) {}

    Event& operator+=(const HandlerType& handler) {
        Add(handler);
        return *this;
    }

    // Removes the oldest equal handler; nothing happens when none is subscribed.
    Event& operator-=(const HandlerType& handler) {
        Remove(handler);
        return *this;
    }

    void Add(const HandlerType& handler) {
        if (subscribers.Contains(handler)) ThrowSubscribeException();
        subscribers.Add(handler);
    }
    void Remove(const HandlerType& handler) { subscribers.Remove(handler); }

    // Room for `count` more subscribers, for a list that is joined in play.
    void Reserve(std::size_t count) { subscribers.Reserve(count); }

    void Call(Args... args) {
        const CallRecord record{GetName(), {args...}};
        Core::PellumLogManager::Log(Core::PellumLogType::Events, Core::LogMessage(&record, &FormatCall));
        subscribers.Raise(args...);
    }

    std::size_t GetSubscriberCount() const { return subscribers.GetCount(); }

private:
    struct CallRecord {
        std::string_view name;
        std::tuple<const Args&...> arguments;
    };

    static std::string FormatCall(const void* source) {
        const auto& record = *static_cast<const CallRecord*>(source);
        return std::apply([&](const Args&... args) { return FormatCallMessage(record.name, args...); },
                          record.arguments);
    }

    Engine::ObserverList<Args...> subscribers{Engine::CallOrder::NewestFirst};
};

}  // namespace Pellum
