#pragma once
// The player's preferences on disk: one SQLite file in the data folder. Every write outside a
// Transaction, and every outermost Transaction, is committed (write-ahead log, full sync) before it
// returns, so a crash or a kill never loses a step that returned and never keeps half of one. The
// game always starts: a file that is not a readable store is moved aside and a fresh one begun; a
// file that can be read but not written is read; a folder that cannot be used leaves the store in
// memory for the run. A write that fails (disk full, read-only, I/O error) is kept in memory, so
// play goes on from it, and tried again with the next write; GetProblem() says so meanwhile, and
// the error log once.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Preferences.hpp"

namespace Engine {

class SqlitePreferences final : public Preferences {
public:
    static constexpr const char* FileName = "prefs.db";

    // Opens (or creates) FileName in `folder`, creating the folder as needed.
    explicit SqlitePreferences(const std::filesystem::path& folder = GetDefaultFolder());
    ~SqlitePreferences() override;

    // $XDG_DATA_HOME/vossary, else $HOME/.local/share/vossary; empty when neither is known.
    static std::filesystem::path GetDefaultFolder();

    // The database file in use; empty when the store fell back to memory.
    const std::filesystem::path& GetFilePath() const { return filePath; }

    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

protected:
    std::optional<Stored> Load(std::string_view key) override;
    void Save(std::string_view key, Stored value) override;
    void BeginBatch() override;
    void CommitBatch() override;

private:
    struct Connection;
    // A write not yet on disk; no value stands for a deleted key.
    struct Unsaved {
        std::string key;
        std::optional<Stored> value;
    };

    void OpenFile(const std::filesystem::path& file);
    // Takes a connection that can only read `file`; false when none opens.
    bool OpenReadOnly(const std::filesystem::path& file);
    void StartFresh(const std::filesystem::path& file, const std::string& damage);
    void FallBackToMemory(const std::string& problem);
    // `detail` goes to the error log, the shorter `cause` to GetProblem for the screen.
    void ReportUnsaved(const std::string& detail, const std::string& cause);

    void Keep(std::string_view key, std::optional<Stored> value);
    // Writes what is kept; it stays kept when that fails.
    void Flush();
    bool WriteUnsaved(std::string& failure);
    bool WriteValue(std::string_view key, const Stored& value);
    bool RemoveValue(std::string_view key);

    std::unique_ptr<Connection> connection;
    std::filesystem::path filePath;
    // One entry per key, read before the file. Its capacity is kept, so steady writes of short keys
    // do not allocate.
    std::vector<Unsaved> unsaved;
    bool clearUnsaved = false;
    bool inBatch = false;
};

}  // namespace Engine
