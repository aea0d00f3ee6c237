#pragma once
// An editor-bound event without arguments: an ordered list of callables, invoked first added first.
// Listeners added or removed while it is being invoked take effect from the next invocation.
#include <cstddef>
#include <functional>
#include <vector>

namespace UI {

class ClickEvent {
public:
    using ListenerId = int;

    ListenerId AddListener(std::function<void()> listener);
    void RemoveListener(ListenerId id);
    void RemoveAllListeners();
    void Invoke();
    std::size_t GetListenerCount() const;

private:
    struct Entry {
        ListenerId id;
        std::function<void()> call;
        bool removed = false;
    };
    void Compact();

    std::vector<Entry> entries;
    ListenerId lastId = 0;
    int invoking = 0;
};

}  // namespace UI
