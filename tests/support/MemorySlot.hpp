#pragma once
// A storage slot for the snapshot store that lives in a shared record, so a test can look at what was
// written, damage it, refuse reads or writes, and open a second store on the same record.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/SnapshotPreferences.hpp"

namespace Testing {

struct SlotRecord {
    std::optional<std::string> text;
    std::map<std::string, std::string> aside;
    bool readable = true;
    bool writable = true;
    int writes = 0;
};

class MemorySlot final : public Engine::SnapshotPreferences::Slot {
public:
    explicit MemorySlot(std::shared_ptr<SlotRecord> record) : record(std::move(record)) {}

    bool Read(std::optional<std::string>& text) override {
        if (!record->readable) return false;
        text = record->text;
        return true;
    }
    bool Write(const std::string& text) override {
        if (!record->writable) return false;
        record->text = text;
        ++record->writes;
        return true;
    }
    bool KeepAside(const std::string& name, const std::string& text) override {
        if (!record->writable) return false;
        record->aside[name] = text;
        return true;
    }

private:
    std::shared_ptr<SlotRecord> record;
};

inline std::unique_ptr<Engine::SnapshotPreferences> OpenSnapshotStore(std::shared_ptr<SlotRecord> record) {
    return std::make_unique<Engine::SnapshotPreferences>(std::make_unique<MemorySlot>(std::move(record)));
}

}  // namespace Testing
