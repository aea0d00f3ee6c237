#pragma once
// A subscriber of an event: a receiver with one of its member functions, or a free function (the
// engine's delegate under the catalogue's name).
//
//     subscriptions.Add(Events::GameStarted, Pellum::Handler(this, &GameManager::OnGameStarted));
//
// Two handlers are equal when they name the same receiver and the same function, so a handler built
// afresh finds the one stored at subscription. Components subscribe through their `subscriptions`,
// which leave the events by themselves when the component is destroyed.
#include "platform/engine/Delegate.hpp"

namespace Pellum {

template <class... Args>
class Handler : public Engine::Delegate<Args...> {
public:
    using Engine::Delegate<Args...>::Delegate;
};

template <class Owner, class Receiver, class... Args>
Handler(Receiver*, void (Owner::*)(Args...)) -> Handler<Args...>;
template <class Owner, class Receiver, class... Args>
Handler(const Receiver*, void (Owner::*)(Args...) const) -> Handler<Args...>;
template <class... Args>
Handler(void (*)(Args...)) -> Handler<Args...>;

}  // namespace Pellum
