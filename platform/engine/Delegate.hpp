#pragma once
// A callable the observer lists store: a receiver with one of its member functions, a free function,
// or a free function with a payload it is handed by reference.
//
//     Delegate(this, &EventSystem::Process)
//     Delegate(&OnQuit)
//     Delegate<>(&tweens, &AdvanceTweens)   // void AdvanceTweens(Tweening::Tweens&)
//
// Two delegates are equal when they name the same receiver (or payload) and the same function, so one
// built afresh finds the one stored. A delegate is a few words of plain data: copying and calling it
// never allocates.
#include <concepts>
#include <cstddef>
#include <cstring>
#include <type_traits>

namespace Engine {

template <class... Args>
class ObserverList;

namespace Detail {
class AnyClass;
// Room for any member-function pointer; on the Itanium ABI every one of them is two words.
inline constexpr std::size_t MethodStorageSize = sizeof(void(AnyClass::*)());
}  // namespace Detail

template <class... Args>
class Delegate {
public:
    template <class Owner, std::derived_from<Owner> Receiver>
    Delegate(Receiver* receiver, void (Owner::*method)(Args...))
        : receiver(static_cast<Owner*>(receiver)), invoke(&InvokeMember<Owner, decltype(method)>) {
        Store(method);
    }

    template <class Owner, std::derived_from<Owner> Receiver>
    Delegate(const Receiver* receiver, void (Owner::*method)(Args...) const)
        : receiver(const_cast<Owner*>(static_cast<const Owner*>(receiver))),
          invoke(&InvokeMember<const Owner, decltype(method)>) {
        Store(method);
    }

    Delegate(void (*function)(Args...)) : receiver(nullptr), invoke(&InvokeFunction) { Store(function); }

    // The function is not deduced from, so a lambda without captures serves: {&count, [](int& c) { ++c; }}.
    template <class Payload>
    Delegate(Payload* payload, std::type_identity_t<void (*)(Payload&, Args...)> function)
        : receiver(payload), invoke(&InvokePayload<Payload>) {
        Store(function);
    }

    void operator()(Args... args) const { invoke(*this, args...); }

    // The invoker is part of the identity: it is made per receiver class, so two classes whose
    // member pointers happen to have the same bits never compare equal.
    bool operator==(const Delegate& other) const {
        return receiver == other.receiver && invoke == other.invoke &&
               std::memcmp(target, other.target, sizeof target) == 0;
    }

private:
    friend class ObserverList<Args...>;
    using Invoker = void (*)(const Delegate&, Args...);

    // The blank delegate marks an entry removed while a call walks its list. It does nothing when
    // invoked, so the walk needs no test for it, and it equals no real delegate.
    Delegate() : receiver(nullptr), invoke(&InvokeNothing) {}
    bool IsBlank() const { return invoke == &InvokeNothing; }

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
    static void InvokeMember(const Delegate& self, Args... args) {
        (static_cast<Owner*>(self.receiver)->*self.Load<Method>())(args...);
    }

    static void InvokeFunction(const Delegate& self, Args... args) {
        self.Load<void (*)(Args...)>()(args...);
    }

    template <class Payload>
    static void InvokePayload(const Delegate& self, Args... args) {
        self.Load<void (*)(Payload&, Args...)>()(*static_cast<Payload*>(self.receiver), args...);
    }

    static void InvokeNothing(const Delegate&, Args...) {}

    void* receiver;
    Invoker invoke;
    // Zero-filled so that the unused bytes of a shorter target compare equal.
    alignas(void*) unsigned char target[Detail::MethodStorageSize] = {};
};

}  // namespace Engine
