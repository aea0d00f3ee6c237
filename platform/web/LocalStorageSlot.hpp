#pragma once
// The player's store in the browser: one local-storage item holding the whole snapshot.
//
// Why local storage and not IndexedDB: a write has to be done when the step that made it returns, so a
// reload or a closed tab right after it finds it. setItem is synchronous and replaces the item in one
// step; IndexedDB's writes complete later, on the event loop, after the game's frame has gone on. The
// whole store is a few kilobytes, far below the item quota.
#include <optional>
#include <string>

#include "platform/engine/SnapshotPreferences.hpp"

namespace Web {

class LocalStorageSlot final : public Engine::SnapshotPreferences::Slot {
public:
    static constexpr const char* ItemName = "vossary.store";

    bool Read(std::optional<std::string>& text) override;
    bool Write(const std::string& text) override;
    bool KeepAside(const std::string& name, const std::string& text) override;
};

}  // namespace Web
