/*
 * Backs the preferences store with an ordered map whose transparent comparator looks up a
 * string_view directly, so a key string is built only when a new entry is inserted.
 */
#include "platform/engine/MemoryPreferences.hpp"

namespace Engine {

void MemoryPreferences::DeleteKey(std::string_view key) {
    const auto found = values.find(key);
    if (found != values.end()) values.erase(found);
}

void MemoryPreferences::DeleteAll() {
    values.clear();
}

std::optional<Preferences::Stored> MemoryPreferences::Load(std::string_view key) {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

void MemoryPreferences::Save(std::string_view key, Stored value) {
    const auto found = values.find(key);
    if (found == values.end()) {
        values.emplace(std::string(key), std::move(value));
    } else {
        // The new value may be of another kind than the old one.
        found->second = std::move(value);
    }
}

}  // namespace Engine
