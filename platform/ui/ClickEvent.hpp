#pragma once
// An editor-bound event without arguments: an ordered list of callables, invoked first added first.
// A listener may add or remove listeners while it runs (the rules of Engine::ObserverList): one added
// waits for the next invocation, one removed that has not run yet does not run.
#include <cstddef>
#include <functional>

#include "platform/engine/ObserverList.hpp"

namespace UI {

class ClickEvent {
public:
    using ListenerId = Engine::ObserverId;

    ListenerId AddListener(std::function<void()> listener) { return listeners.Add(std::move(listener)); }
    void RemoveListener(ListenerId id) { listeners.Remove(id); }
    void RemoveAllListeners() { listeners.RemoveAll(); }
    void Invoke() { listeners.Raise(); }
    std::size_t GetListenerCount() const { return listeners.GetCount(); }

private:
    Engine::ObserverList<> listeners;
};

}  // namespace UI
