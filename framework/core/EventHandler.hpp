#pragma once
// A subscriber of an event: a receiver with one of its member functions, or a free function.
//
//     Events::GameStarted += Pellum::Handler(this, &GameManager::OnGameStarted);
//     Events::GameStarted -= Pellum::Handler(this, &GameManager::OnGameStarted);
//
// Two handlers are equal when they name the same receiver and the same function, so the handler built
// afresh for the removal finds the one stored at subscription. A handler is a few words of plain data:
// copying and calling it never allocates.
#include <concepts>
#include <cstddef>
#include <cstring>

namespace Pellum {

namespace Detail {
class AnyClass;
// Room for any member-function pointer; on the Itanium ABI every one of them is two words.
inline constexpr std::size_t MethodStorageSize = sizeof(void(AnyClass::*)());
}  // namespace Detail

template <class... Args>
class Event;

template <class... Args>
class Handler {
public:
    template <class Owner, std::derived_from<Owner> Receiver>
    Handler(Receiver* receiver, void (Owner::*method)(Args...))
        : receiver(static_cast<Owner*>(receiver)), invoke(&InvokeMember<Owner, decltype(method)>) {
        Store(method);
    }

    template <class Owner, std::derived_from<Owner> Receiver>
    Handler(const Receiver* receiver, void (Owner::*method)(Args...) const)
        : receiver(const_cast<Owner*>(static_cast<const Owner*>(receiver))),
          invoke(&InvokeMember<const Owner, decltype(method)>) {
        Store(method);
    }

    Handler(void (*function)(Args...)) : receiver(nullptr), invoke(&InvokeFunction) { Store(function); }

    void operator()(Args... args) const { invoke(*this, args...); }

    // The invoker is part of the identity: it is made per receiver class, so two classes whose
    // member pointers happen to have the same bits never compare equal.
    bool operator==(const Handler& other) const {
        return receiver == other.receiver && invoke == other.invoke &&
               std::memcmp(target, other.target, sizeof target) == 0;
    }

private:
    friend class Event<Args...>;
    using Invoker = void (*)(const Handler&, Args...);

    // The empty handler marks an entry removed while a call walks the list. It does nothing when
    // invoked, so the walk needs no test for it, and it equals no real handler.
    Handler() : receiver(nullptr), invoke(&InvokeNothing) {}
    bool IsEmpty() const { return invoke == &InvokeNothing; }

    template <class Target>
    void Store(Target value) {
        static_assert(sizeof(Target) <= sizeof target, "member-function pointer larger than expected");
        std::memcpy(target, &value, sizeof value);
    }

    template <class Target>
    Target Load() const {
        Target value;
        std::memcpy(&value, target, sizeof value);
        return value;
    }

    template <class Owner, class Method>
    static void InvokeMember(const Handler& self, Args... args) {
        (static_cast<Owner*>(self.receiver)->*self.Load<Method>())(args...);
    }

    static void InvokeFunction(const Handler& self, Args... args) { self.Load<void (*)(Args...)>()(args...); }

    static void InvokeNothing(const Handler&, Args...) {}

    void* receiver;
    Invoker invoke;
    // Zero-filled so that the unused bytes of a shorter target compare equal.
    alignas(void*) unsigned char target[Detail::MethodStorageSize] = {};
};

}  // namespace Pellum
