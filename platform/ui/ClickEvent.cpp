/*
 * Calls listeners in the order they were added; removal just marks an entry, and marked entries
 * are erased once no invocation is running, so that indices stay valid while listeners change the
 * list.
 */
#include "platform/ui/ClickEvent.hpp"

#include <algorithm>

namespace UI {

ClickEvent::ListenerId ClickEvent::AddListener(std::function<void()> listener) {
    entries.push_back({++lastId, std::move(listener)});
    return lastId;
}

void ClickEvent::RemoveListener(ListenerId id) {
    for (Entry& entry : entries) {
        if (entry.id == id) entry.removed = true;
    }
    Compact();
}

void ClickEvent::RemoveAllListeners() {
    for (Entry& entry : entries) entry.removed = true;
    Compact();
}

void ClickEvent::Invoke() {
    ++invoking;
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries[i].removed || !entries[i].call) continue;
        // Copied: the listener may add listeners, which can move the list.
        const std::function<void()> call = entries[i].call;
        call();
    }
    --invoking;
    Compact();
}

std::size_t ClickEvent::GetListenerCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.removed; }));
}

void ClickEvent::Compact() {
    // A listener may invoke the event again, and every running invocation holds an index into the
    // list, so erasing waits for the outermost one.
    if (invoking == 0) std::erase_if(entries, [](const Entry& entry) { return entry.removed; });
}

}  // namespace UI
