#pragma once
// The player's store in the browser: the page's window.vossaryStore (site/store.js), which keeps the
// whole snapshot as one IndexedDB record. The page reads the record before the game starts, so
// reading here is immediate; a write is handed to the page at once and lands on disk a few
// milliseconds later, in order, while the game goes on from its values in memory.
#include <optional>
#include <string>

#include "platform/engine/SnapshotPreferences.hpp"

namespace Web {

class PageStoreSlot final : public Engine::SnapshotPreferences::Slot {
public:
    bool Read(std::optional<std::string>& text) override;
    bool Write(const std::string& text) override;
    bool KeepAside(const std::string& name, const std::string& text) override;
};

}  // namespace Web
