#include "platform/engine/SqlitePreferences.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <string>
#include <system_error>

#include "platform/engine/ErrorLog.hpp"

namespace fs = std::filesystem;

namespace Engine {
namespace {

struct DatabaseCloser {
    void operator()(sqlite3* database) const { sqlite3_close_v2(database); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

constexpr const char* InMemoryName = ":memory:";
// Another copy of the game holding the file briefly should not cost the player a write.
constexpr int BusyTimeoutMilliseconds = 2000;
// The log is folded into the file every 8 pages and restarts from its beginning, so it stays within
// a few pages that it already holds on disk: a nearly full disk cannot starve it step after step.
constexpr const char* SetupSql[] = {
    "PRAGMA journal_mode = WAL",
    "PRAGMA synchronous = FULL",
    "PRAGMA wal_autocheckpoint = 8",
    "PRAGMA journal_size_limit = 65536",
};
// Folds the whole log into the file so the next write starts it over, within the space it already
// holds; journal_size_limit then cuts it back.
constexpr const char* RestartLogSql = "PRAGMA wal_checkpoint(RESTART)";
// Idle calls (frames) between two tries of a store in trouble, or two tidy-ups of its log.
constexpr int IdleInterval = 60;
constexpr const char* SchemaSql =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// Codes that say the file itself is bad, as opposed to busy, read-only or out of space.
bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// How a file is opened: for writing; for reading only; for reading only as it lies on disk, which
// needs no log companions next to it (a read-only folder cannot get them).
enum class OpenMode { ReadWrite, ReadOnly, AsFound };

// A file URI for `path`: every byte outside the unreserved set is escaped, so no character of the
// path can pose as a URI parameter.
std::string ReadOnlyUri(const std::string& path, OpenMode mode) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += c;
        } else {
            uri += '%';
            uri += Hex[byte >> 4];
            uri += Hex[byte & 0xf];
        }
    }
    uri += "?mode=ro";
    if (mode == OpenMode::AsFound) uri += "&immutable=1";
    return uri;
}

// Leaves a cached statement ready for its next use and lets go of the bound texts.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement(statement) {}
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    ~StatementUse() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }

private:
    sqlite3_stmt* statement;
};

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // Static binding is safe: StatementUse clears the bindings before the text goes away.
    sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a cached statement that takes no parameters to its end; false when it failed.
bool Run(sqlite3_stmt* statement) {
    const StatementUse use(statement);
    return sqlite3_step(statement) == SQLITE_DONE;
}

std::string Quoted(std::string_view key) {
    return "\"" + std::string(key) + "\"";
}

std::string LastError(sqlite3_stmt* statement) {
    return sqlite3_errmsg(sqlite3_db_handle(statement));
}

void ReportFailure(sqlite3_stmt* statement, const std::string& what) {
    ErrorLog::Error(what + ": " + LastError(statement));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

// The first of name.damaged-<unix time>, name.damaged-<unix time>-1, ... that is not taken.
fs::path FreeAsideName(const fs::path& file) {
    const fs::path base = WithSuffix(file, ".damaged-" + std::to_string(std::time(nullptr)));
    fs::path candidate = base;
    std::error_code error;
    for (int number = 1; fs::exists(candidate, error) || fs::exists(WithSuffix(candidate, "-wal"), error);
         ++number) {
        candidate = WithSuffix(base, "-" + std::to_string(number));
    }
    return candidate;
}

// Moves the file and its log companions aside together, so a stale log never replays into the
// fresh store and the damaged set stays openable for a look later.
fs::path MoveAside(const fs::path& file, std::error_code& error) {
    const fs::path aside = FreeAsideName(file);
    fs::rename(file, aside, error);
    for (const char* companion : {"-wal", "-shm"}) {
        const fs::path from = WithSuffix(file, companion);
        std::error_code missing;
        if (!error && fs::exists(from, missing)) fs::rename(from, WithSuffix(aside, companion), error);
    }
    return aside;
}

}  // namespace

struct SqlitePreferences::Connection {
    Database database;
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
    // Empty once the connection is ready; otherwise why it is not, and whether the file is to blame.
    std::string problem;
    bool damaged = false;
    bool writable = false;

    // A writable connection, or with `readOnly` one that only reads what the file holds.
    Connection(const std::string& name, OpenMode mode) {
        sqlite3* raw = nullptr;
        const int flags = mode == OpenMode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                      : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        const std::string target = mode == OpenMode::ReadWrite ? name : ReadOnlyUri(name, mode);
        const int code = sqlite3_open_v2(target.c_str(), &raw, flags, nullptr);
        database.reset(raw);
        if (code != SQLITE_OK) {
            Fail(code);
            return;
        }
        sqlite3_extended_result_codes(raw, 1);
        sqlite3_busy_timeout(raw, BusyTimeoutMilliseconds);
        writable = sqlite3_db_readonly(raw, "main") == 0;
        // Judge the file before changing anything in it, so a file moved aside is the file as found.
        if (!PassesQuickCheck()) return;
        if (writable && !Execute(SchemaSql)) return;
        if (!PrepareStatements()) return;
        if (!writable) return;
        for (const char* sql : SetupSql) {
            if (!Execute(sql)) return;
        }
    }

    bool IsOpen() const { return problem.empty(); }
    bool IsWritable() const { return writable; }

private:
    void Fail(int code) {
        damaged = IsDamage(code);
        problem = database ? sqlite3_errmsg(database.get()) : sqlite3_errstr(code);
    }

    bool Execute(const char* sql) {
        const int code = sqlite3_exec(database.get(), sql, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) Fail(code);
        return code == SQLITE_OK;
    }

    // Opening is lazy and a mangled page may only show when read, so check the pages up front.
    bool PassesQuickCheck() {
        sqlite3_stmt* raw = nullptr;
        int code = sqlite3_prepare_v2(database.get(), "PRAGMA quick_check", -1, &raw, nullptr);
        const Statement check(raw);
        if (code == SQLITE_OK) code = sqlite3_step(raw);
        if (code != SQLITE_ROW) {
            Fail(code);
            return false;
        }
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        if (verdict && std::string_view(verdict) == "ok") return true;
        damaged = true;
        problem = "integrity check failed: " + std::string(verdict ? verdict : "");
        std::replace(problem.begin(), problem.end(), '\n', ' ');  // keep the report on one log line
        return false;
    }

    bool PrepareStatements() {
        const std::pair<Statement*, const char*> sources[] = {
            {&select, "SELECT value FROM prefs WHERE key = ?1"},
            {&upsert,
             "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = "
             "excluded.value"},
            {&remove, "DELETE FROM prefs WHERE key = ?1"},
            {&removeAll, "DELETE FROM prefs"},
        };
        for (const auto& [statement, sql] : sources) {
            sqlite3_stmt* raw = nullptr;
            const int code =
                sqlite3_prepare_v3(database.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
            statement->reset(raw);
            if (code == SQLITE_OK) continue;
            Fail(code);
            // A plain error here means a "prefs" table of some other shape.
            if ((code & 0xff) == SQLITE_ERROR) {
                damaged = true;
                problem = "unexpected table layout: " + problem;
            }
            return false;
        }
        return true;
    }
};

SqlitePreferences::SqlitePreferences(const fs::path& folder) {
    // More keys than one step writes, so that keeping a write never grows the list in play.
    unsaved.reserve(16);
    if (folder.empty()) {
        FallBackToMemory("no data folder is known (neither XDG_DATA_HOME nor HOME is set)");
        return;
    }
    wantedFile = folder / FileName;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        FallBackToMemory("the folder " + folder.string() + " could not be created (" + error.message() + ")");
        return;
    }
    OpenFile(wantedFile);
}

// A last try for writes that failed before; what still fails is lost with the run.
SqlitePreferences::~SqlitePreferences() {
    if (IsWritingToFile() || Reconnect()) Flush();
}

fs::path SqlitePreferences::GetDefaultFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Relative values are to be ignored, as the base-directory rules say.
    if (dataHome && fs::path(dataHome).is_absolute()) return fs::path(dataHome) / "vossary";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / "vossary";
    return {};
}

void SqlitePreferences::OpenFile(const fs::path& file) {
    auto opened = std::make_unique<Connection>(file.string(), OpenMode::ReadWrite);
    if (opened->IsOpen()) {
        connection = std::move(opened);
        filePath = file;
        if (!connection->IsWritable())
            ReportUnsaved(file.string() + " is read-only", "the file is read-only");
        return;
    }
    const std::string problem = opened->problem;
    const bool damaged = opened->damaged;
    opened.reset();  // the file must be closed before it is moved or opened again
    if (damaged) {
        StartFresh(file, problem);
        return;
    }
    // Busy, or a folder where the log companions cannot be made: what the file holds is still the
    // player's, so it is read rather than replaced by an empty store.
    std::error_code missing;
    if (fs::exists(file, missing) && OpenReadOnly(file)) {
        ReportUnsaved(file.string() + " cannot be written (" + problem + ")", problem);
        return;
    }
    FallBackToMemory(file.string() + " could not be opened (" + problem + ")");
}

bool SqlitePreferences::OpenReadOnly(const fs::path& file) {
    for (const OpenMode mode : {OpenMode::ReadOnly, OpenMode::AsFound}) {
        auto opened = std::make_unique<Connection>(file.string(), mode);
        if (!opened->IsOpen()) continue;
        connection = std::move(opened);
        filePath = file;
        return true;
    }
    return false;
}

void SqlitePreferences::StartFresh(const fs::path& file, const std::string& damage) {
    const std::string report = "Preferences store " + file.string() + " was damaged (" + damage + ")";
    std::error_code error;
    const fs::path aside = MoveAside(file, error);
    if (error) {
        FallBackToMemory(report + " and could not be moved aside (" + error.message() + ")");
        return;
    }
    auto fresh = std::make_unique<Connection>(file.string(), OpenMode::ReadWrite);
    if (!fresh->IsOpen()) {
        FallBackToMemory(report + "; moved it aside to " + aside.string() +
                         ", but a fresh store could not be started (" + fresh->problem + ")");
        return;
    }
    connection = std::move(fresh);
    filePath = file;
    ErrorLog::Error(report + "; moved it aside to " + aside.string() + " and started a fresh store.");
}

void SqlitePreferences::FallBackToMemory(const std::string& problem) {
    ErrorLog::Error("Preferences: " + problem +
                    (wantedFile.empty()
                         ? "; preferences are kept in memory for this run and will not be saved."
                         : "; play goes on with the progress kept in memory, and the file is "
                           "tried again while the game runs."));
    SetProblem("Progress is not saved: the data folder cannot be used");
    connection = std::make_unique<Connection>(InMemoryName, OpenMode::ReadWrite);
    filePath.clear();
}

bool SqlitePreferences::IsWritingToFile() const {
    return !filePath.empty() && connection->IsWritable();
}

// Quiet: the trouble was reported when it began, and Flush says when it is over.
bool SqlitePreferences::Reconnect() {
    if (wantedFile.empty()) return false;
    std::error_code error;
    fs::create_directories(wantedFile.parent_path(), error);
    auto opened = std::make_unique<Connection>(wantedFile.string(), OpenMode::ReadWrite);
    if (!opened->IsOpen() || !opened->IsWritable()) return false;
    connection = std::move(opened);
    filePath = wantedFile;
    return true;
}

void SqlitePreferences::RestartLog() {
    if (IsWritingToFile()) sqlite3_exec(connection->database.get(), RestartLogSql, nullptr, nullptr, nullptr);
    logWritten = false;
}

void SqlitePreferences::Idle() {
    if (++idleCalls < IdleInterval) return;
    idleCalls = 0;
    if (!IsWritingToFile() && !Reconnect()) return;
    if (!unsaved.empty() || clearUnsaved) {
        Flush();
    } else if (logWritten) {
        RestartLog();
    }
}

// Said once until saving works again, so a full disk does not print a line per step.
void SqlitePreferences::ReportUnsaved(const std::string& detail, const std::string& cause) {
    if (!GetProblem().empty()) return;
    ErrorLog::Error(
        "Preferences: " + detail +
        "; play goes on with the progress kept in memory, and saving is tried again at every step.");
    SetProblem("Progress is not saved: " + cause);
}

void SqlitePreferences::BeginBatch() {
    inBatch = true;
}

void SqlitePreferences::CommitBatch() {
    inBatch = false;
    Flush();
}

void SqlitePreferences::Keep(std::string_view key, std::optional<Stored> value) {
    for (Unsaved& entry : unsaved) {
        if (entry.key == key) {
            entry.value = std::move(value);
            return;
        }
    }
    unsaved.push_back({std::string(key), std::move(value)});
}

void SqlitePreferences::Flush() {
    if (unsaved.empty() && !clearUnsaved) return;
    // A store in memory, or on a file it could only read, keeps what it cannot write for the file
    // until Idle opens the file again.
    if (!wantedFile.empty() && !IsWritingToFile()) return;
    std::string failure;
    if (!WriteUnsaved(failure)) {
        const std::string where = filePath.empty() ? std::string("the store") : filePath.string();
        ReportUnsaved(where + " could not be written (" + failure + ")", failure);
        // The failed commit may have grown the log; what it holds of earlier steps goes into the file.
        RestartLog();
        return;
    }
    logWritten = true;
    unsaved.clear();
    clearUnsaved = false;
    // A store in memory stays in trouble; a file that takes writes again is out of it.
    if (!filePath.empty() && !GetProblem().empty()) {
        SetProblem({});
        ErrorLog::Warning("Preferences: " + filePath.string() +
                          " takes writes again; the progress is saved.");
    }
}

// One transaction for everything not yet on disk: all of it lands, or none of it and it stays kept.
bool SqlitePreferences::WriteUnsaved(std::string& failure) {
    sqlite3* database = connection->database.get();
    bool written = sqlite3_exec(database, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (written && clearUnsaved) written = Run(connection->removeAll.get());
    for (const Unsaved& entry : unsaved) {
        if (!written) break;
        written = entry.value ? WriteValue(entry.key, *entry.value) : RemoveValue(entry.key);
    }
    if (written && sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    failure = sqlite3_errmsg(database);
    // Some failures end the transaction by themselves; any other is undone here.
    if (sqlite3_get_autocommit(database) == 0) sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqlitePreferences::WriteValue(std::string_view key, const Stored& value) {
    sqlite3_stmt* statement = connection->upsert.get();
    const StatementUse use(statement);
    BindText(statement, 1, key);
    if (const auto* number = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(statement, 2, *number);
    } else if (const auto* real = std::get_if<double>(&value)) {
        sqlite3_bind_double(statement, 2, *real);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        BindText(statement, 2, *text);
    }
    return sqlite3_step(statement) == SQLITE_DONE;
}

bool SqlitePreferences::RemoveValue(std::string_view key) {
    sqlite3_stmt* statement = connection->remove.get();
    const StatementUse use(statement);
    BindText(statement, 1, key);
    return sqlite3_step(statement) == SQLITE_DONE;
}

std::optional<Preferences::Stored> SqlitePreferences::Load(std::string_view key) {
    for (const Unsaved& entry : unsaved) {
        if (entry.key == key) return entry.value;
    }
    if (clearUnsaved) return std::nullopt;
    sqlite3_stmt* statement = connection->select.get();
    const StatementUse use(statement);
    BindText(statement, 1, key);
    const int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) return std::nullopt;
    if (code != SQLITE_ROW) {
        ReportFailure(statement, "Preference " + Quoted(key) + " could not be read");
        return std::nullopt;
    }
    switch (sqlite3_column_type(statement, 0)) {
        case SQLITE_INTEGER:
            return Stored(std::int64_t(sqlite3_column_int64(statement, 0)));
        case SQLITE_FLOAT:
            return Stored(sqlite3_column_double(statement, 0));
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            const int size = sqlite3_column_bytes(statement, 0);
            return Stored(text ? std::string(text, std::size_t(size)) : std::string());
        }
        default:
            return Stored(Unreadable{});
    }
}

// Outside a step every write is its own transaction, committed before it returns.
void SqlitePreferences::Save(std::string_view key, Stored value) {
    Keep(key, std::move(value));
    if (!inBatch) Flush();
}

void SqlitePreferences::DeleteKey(std::string_view key) {
    Keep(key, std::nullopt);
    if (!inBatch) Flush();
}

void SqlitePreferences::DeleteAll() {
    unsaved.clear();
    clearUnsaved = true;
    if (!inBatch) Flush();
}

}  // namespace Engine
