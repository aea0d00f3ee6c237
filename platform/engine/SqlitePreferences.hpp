#pragma once
// The player's preferences on disk: one SQLite file in the data folder. Every write is committed
// (write-ahead log, full sync) before it returns, so a crash or a kill never loses a write that
// returned. The game always starts: a file that is not a readable store is moved aside and a fresh
// one begun; a folder that cannot be used leaves the store in memory for the run. Both are reported
// in the error log.
#include <filesystem>
#include <memory>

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

private:
    struct Connection;

    void OpenFile(const std::filesystem::path& file);
    void StartFresh(const std::filesystem::path& file, const std::string& damage);
    void FallBackToMemory(const std::string& problem);

    std::unique_ptr<Connection> connection;
    std::filesystem::path filePath;
};

}  // namespace Engine
