#pragma once
// The player's preferences on disk: one SQLite file in the data folder. Every write outside a
// Transaction, and every outermost Transaction, is committed (write-ahead log, full sync) before it
// returns, so a crash or a kill never loses a step that returned and never keeps half of one. The
// game always starts: a file that is not a readable store is moved aside and a fresh one begun; a
// file that can be read but not written is read; a folder that cannot be used leaves the store in
// memory. A write that fails (disk full, read-only, I/O error) is kept in memory, so play goes on
// from it, and tried again with the next write and at idle; a store that could not open its file
// for writing opens it afresh at idle. GetProblem() says so meanwhile, the error log once, and a
// warning when saving works again. After a failure and at idle the write-ahead log is folded into
// the file and starts over within the space it holds, cut back to 64 KiB, so the store's own log
// does not keep a nearly full disk full.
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
    void Idle() override;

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

    bool IsWritingToFile() const;
    // A writable connection to wantedFile in place of the one in use; false when none opens yet.
    bool Reconnect();
    void RestartLog();

    void Keep(std::string_view key, std::optional<Stored> value);
    // Writes what is kept; it stays kept when that fails.
    void Flush();
    bool WriteUnsaved(std::string& failure);
    bool WriteValue(std::string_view key, const Stored& value);
    bool RemoveValue(std::string_view key);

    std::unique_ptr<Connection> connection;
    // The file the store belongs in (empty when no folder is known), and the one it uses now.
    std::filesystem::path wantedFile;
    std::filesystem::path filePath;
    int idleCalls = 0;
    bool logWritten = false;
    // One entry per key, read before the file. Its capacity is kept, so steady writes of short keys
    // do not allocate.
    std::vector<Unsaved> unsaved;
    bool clearUnsaved = false;
    bool inBatch = false;
};

}  // namespace Engine
