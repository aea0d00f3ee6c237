#pragma once
// An editor-bound event without arguments: the engine's observer list, invoked first added first.
// A listener may add or remove listeners while it runs (the rule of Engine::ObserverList): one added
// waits for the next invocation, one removed that has not run yet does not run. Listeners join
// through their component's subscriptions, with the event's lifetime, as the button may go first:
//
//     subscriptions.Add(button.onClick, this, &Start::Click_Play, button.onClick.GetLifetime());
#include <memory>

#include "platform/engine/ObserverList.hpp"

namespace UI {

class ClickEvent : public Engine::ObserverList<> {
public:
    void Invoke() { Raise(); }
    // Expires with the event: a listener's subscription may outlive the button.
    std::weak_ptr<const void> GetLifetime() const { return lifetime; }

private:
    std::shared_ptr<const int> lifetime = std::make_shared<const int>(0);
};

}  // namespace UI
