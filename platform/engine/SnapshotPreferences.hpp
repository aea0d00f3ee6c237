#pragma once
// A preferences store kept whole in memory and written out whole, as one JSON text, to a storage slot
// that replaces its contents atomically (the browser's local storage, for one). Every write outside a
// Transaction writes the snapshot at once; the writes inside one write it once, at the outermost end,
// so a kill leaves the state before the step or after it.
//
// The text is {"format": 1, "values": {"key": {"i": 3} | {"f": 0.5} | {"s": "text"}, ...}}. A text that
// is not such an object is damage: it is kept aside under "damaged-<unix time>" and a fresh store
// begins. Entries of any other shape (a value of the wrong kind for its tag) are damage too: the text
// is kept aside the same way and the store goes on without them. Either is logged once and told to
// the player through the problem text for the session. A slot that cannot be read or written
// (no storage, quota reached) leaves the values in memory for the session and names the problem;
// after a failed write, one that succeeds clears it. A slot that could not be read is never written
// in that session, so nothing out of reach is replaced.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Preferences.hpp"

namespace Engine {

class SnapshotPreferences final : public Preferences {
public:
    class Slot {
    public:
        virtual ~Slot() = default;
        // The stored text, none when nothing is stored; false when the storage cannot be used.
        virtual bool Read(std::optional<std::string>& text) = 0;
        // Replaces the stored text in one step; false when it could not be kept.
        virtual bool Write(const std::string& text) = 0;
        // Keeps `text` beside the store under `name`, for a look later; false when it could not.
        virtual bool KeepAside(const std::string& name, const std::string& text) = 0;
    };

    explicit SnapshotPreferences(std::unique_ptr<Slot> slot);

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    // The snapshot as it is written.
    std::string ToText() const;

protected:
    std::optional<Stored> Load(std::string_view key) override;
    void Save(std::string_view key, Stored value) override;
    void BeginBatch() override { batching = true; }
    void CommitBatch() override;

private:
    bool Parse(const std::string& text, std::vector<std::string>& wrongKinds);
    void SetAside(const std::string& text, const std::string& what, const char* words);
    void Changed();
    void Flush();

    std::unique_ptr<Slot> slot;
    std::map<std::string, Stored, std::less<>> values;
    std::string notice;  // what the player is told about a store set aside, for the session
    bool readable = true;
    bool batching = false;
    bool dirty = false;
};

}  // namespace Engine
