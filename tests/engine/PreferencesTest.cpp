/*
 * Checks the key-value stores behind Preferences, first with one parameterised suite run over the
 * memory, SQLite and snapshot stores, then with tests for the SQLite store alone: reopening,
 * killed processes, damaged files and failing writes. Both fixtures give a test its own temporary
 * folder and clear the shared ErrorLog first, because many tests count its entries exactly. What
 * reached the disk is checked through a second store or by reading the file, so that values a
 * store merely remembers are not taken for saved ones. The last tests cover the default folder and
 * the store installed as Preferences::Current().
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/ErrorLog.hpp"
#include "platform/engine/MemoryPreferences.hpp"
#include "platform/engine/Preferences.hpp"
#include "platform/engine/SqlitePreferences.hpp"
#include "tests/support/MemorySlot.hpp"
#include "tests/support/TestVfs.hpp"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// A fresh folder under /tmp, removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        // mkdtemp replaces the X's in place and returns its argument, so the pattern has to be a
        // writable array rather than a pointer to a literal. On failure it returns null, which
        // must not reach the path constructor; the path is then left empty.
        char pattern[] = "/tmp/vossary-prefs-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        path = made ? made : "";
    }
    // A copy would remove the same folder a second time, possibly while the other owner still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        // The overload taking an error code reports a failed removal there instead of throwing, as
        // an exception leaving a destructor would end the whole test program.
        std::error_code error;
        fs::remove_all(path, error);
    }
    const fs::path& Get() const { return path; }
    fs::path StoreFile() const { return path / SqlitePreferences::FileName; }

private:
    fs::path path;
};

enum class Kind { Int, Float, String };

// Reads `key` as `kind` with a default no test stores, so true means the default applied.
bool ReadsDefault(Preferences& store, const std::string& key, Kind kind) {
    switch (kind) {
        case Kind::Int:
            return store.GetInt(key, -77) == -77;
        case Kind::Float:
            return store.GetFloat(key, -7.5f) == -7.5f;
        case Kind::String:
            return store.GetString(key, "default") == "default";
    }
    // Reached only by a value outside the three enumerators. The switch has no default label, so a
    // compiler can warn when a new kind is not handled.
    return false;
}

// The stream is flushed and closed when the function returns, so a store opened next sees all the
// bytes. Whatever the file held before is dropped.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Binary mode and stream-buffer iterators keep NUL bytes and whitespace as they are. A file that
// cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs SQL on the store file behind the store's back, as a damaged or hand-edited file would look.
void ExecuteRaw(const fs::path& file, const std::string& sql) {
    // sqlite3_open creates the file if it is missing, which StoreWithForeignTable relies on.
    // ASSERT_EQ leaves only this function, so the calling test goes on after a failed open.
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(database, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error ? error : "");
    // The message is allocated by SQLite and has to be released by it; freeing null, as after a
    // successful run, does nothing.
    sqlite3_free(error);
    sqlite3_close(database);
}

std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The write-ahead log and shared-memory companions are skipped, so a database moved aside
        // together with them still counts as one file.
        if (name.starts_with("prefs.db.damaged-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

// The behaviour every store shares, run on the memory store, the SQLite store and the snapshot store.
struct StoreKind {
    // Becomes the suffix of the test names, so it has to be unique and made of letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    std::function<std::unique_ptr<Preferences>(const fs::path&)> open;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in its output instead of
// the raw bytes of the struct.
void PrintTo(const StoreKind& kind, std::ostream* out) {
    *out << kind.name;
}

class PreferencesContract : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // Cleared before the store is opened, so a complaint logged during opening still fails the
        // tests that expect an empty log.
        ErrorLog::Clear();
        store = GetParam().open(folder.Get());
    }

    // Declared before the store, so it is destroyed after it: the store closes its file before the
    // folder is removed.
    TempFolder folder;
    std::unique_ptr<Preferences> store;
};

TEST_P(PreferencesContract, TypedValuesRoundTrip) {
    const std::pair<std::string, int> ints[] = {
        {"level", 0}, {"coins", -1}, {"min", INT_MIN}, {"max", INT_MAX}};
    // 0.1f has no exact binary form and is later compared with ==, so a store that keeps floats as
    // text must write enough digits to get the same float back.
    const std::pair<std::string, float> floats[] = {
        {"zero", 0.0f}, {"half", -2.5f}, {"tenth", 0.1f}, {"tiny", 1e-30f}, {"big", FLT_MAX}};
    // The lengths 7 and 3 are spelled out because a string built from a plain literal stops at the
    // first NUL and would give "nul" and "a". The key with the SQL fragment shows that keys are
    // treated as data and not as part of a statement.
    const std::pair<std::string, std::string> strings[] = {
        {"empty", ""},
        {"anim", R"({"list":[{"i":0,"p":0},{"i":4,"p":2}]})"},
        {"name", "Zoë ✓ 'quoted'"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"a'); DROP TABLE prefs;--", "still here"},
        {"", "empty key"},
    };
    for (const auto& [key, value] : ints) store->SetInt(key, value);
    for (const auto& [key, value] : floats) store->SetFloat(key, value);
    for (const auto& [key, value] : strings) store->SetString(key, value);

    // Everything is written before anything is read, so keys that overwrite one another would
    // show. The defaults 5, 5.0f and "x" equal none of the stored values, so a lost value cannot
    // pass.
    for (const auto& [key, value] : ints) EXPECT_EQ(store->GetInt(key, 5), value) << key;
    for (const auto& [key, value] : floats) EXPECT_EQ(store->GetFloat(key, 5.0f), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(store->GetString(key, "x"), value) << key;
    EXPECT_TRUE(ErrorLog::Entries().empty());
}

TEST_P(PreferencesContract, AbsentKeysReadTheDefaultSilently) {
    EXPECT_EQ(store->GetInt("coins", 12), 12);
    EXPECT_EQ(store->GetFloat("volume", 0.75f), 0.75f);
    EXPECT_EQ(store->GetString("anim", "fallback"), "fallback");
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_TRUE(ErrorLog::Entries().empty());
}

TEST_P(PreferencesContract, ReadingAnotherKindGivesTheDefaultAndIsLoggedOnceForTheKey) {
    store->SetInt("an-int", 5);
    store->SetFloat("a-float", 2.5f);
    store->SetString("a-string", "5");
    const std::pair<std::string, Kind> cases[] = {
        {"an-int", Kind::Float},   {"an-int", Kind::String}, {"a-float", Kind::Int},
        {"a-float", Kind::String}, {"a-string", Kind::Int},  {"a-string", Kind::Float},
    };
    for (const auto& [key, kind] : cases) {
        // Clearing per pair means that a second kind read for the same key must be reported
        // afresh: "an-int" read as Float and then as String has to leave one entry each time,
        // while the repeated read within a pair adds none.
        ErrorLog::Clear();
        EXPECT_TRUE(ReadsDefault(*store, key, kind)) << key;
        EXPECT_TRUE(ReadsDefault(*store, key, kind)) << key;
        ASSERT_EQ(ErrorLog::Entries().size(), 1u) << key << ": a damaged value is read again and again";
        for (const LogEntry& entry : ErrorLog::Entries()) {
            EXPECT_EQ(entry.level, LogLevel::Error);
            EXPECT_NE(entry.message.find("\"" + key + "\""), std::string::npos) << entry.message;
        }
        // A read of the wrong kind must not remove the value, which is still there for a reader of
        // the right kind.
        EXPECT_TRUE(store->HasKey(key));
    }
}

TEST_P(PreferencesContract, WritingAnotherKindReplacesTheValue) {
    store->SetString("key", "text");
    store->SetInt("key", 3);
    EXPECT_EQ(store->GetInt("key", 0), 3);
    store->SetFloat("key", 1.25f);
    EXPECT_EQ(store->GetFloat("key", 0.0f), 1.25f);
    // The last write decides the kind: 1.25 is not cut down to 1 for a reader asking for an int.
    EXPECT_TRUE(ReadsDefault(*store, "key", Kind::Int));
}

// The coins go from 100 to 40 in the outer step and to 0 in the throwing inner one, whose
// unwinding brings back 40; the outer exception then brings back 100. "count" was set by an inner
// step that ended normally, yet it goes too, because an inner step is final only once the
// outermost one is.
TEST_P(PreferencesContract, AStepLeftByAnExceptionTakesBackWhatItSetAndACaughtInnerOneOnlyItsOwn) {
    store->SetInt("coins", 100);
    try {
        const Preferences::Transaction step(*store);
        store->SetInt("coins", 40);
        store->SetString("board", "new");
        {
            const Preferences::Transaction inner(*store);
            store->SetInt("count", 1);
        }
        try {
            const Preferences::Transaction inner(*store);
            store->SetInt("coins", 0);
            throw std::runtime_error("inner");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(store->GetInt("coins", -1), 40) << "the caught inner step only";
        throw std::runtime_error("half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store->GetInt("coins", -1), 100);
    EXPECT_FALSE(store->HasKey("board"));
    EXPECT_FALSE(store->HasKey("count"));
}

TEST_P(PreferencesContract, DeleteKeyAndDeleteAll) {
    store->SetInt("a", 1);
    store->SetString("b", "two");
    store->DeleteKey("a");
    // Deleting an absent key is allowed and logs nothing, which the empty log at the end confirms.
    store->DeleteKey("never-stored");
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("a", 9), 9);
    EXPECT_EQ(store->GetString("b", ""), "two");

    store->DeleteAll();
    EXPECT_FALSE(store->HasKey("b"));
    store->SetInt("a", 4);
    EXPECT_EQ(store->GetInt("a", 0), 4);
    EXPECT_TRUE(ErrorLog::Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Stores, PreferencesContract,
    testing::Values(
        StoreKind{"Memory", [](const fs::path&) { return std::make_unique<MemoryPreferences>(); }},
        StoreKind{"Sqlite",
                  [](const fs::path& folder) { return std::make_unique<SqlitePreferences>(folder); }},
        StoreKind{"Snapshot",
                  [](const fs::path&) {
                      // Each opening gets a new record, so no test starts with text saved by
                      // another.
                      return Testing::OpenSnapshotStore(std::make_shared<Testing::SlotRecord>());
                  }}),
    [](const testing::TestParamInfo<StoreKind>& info) { return std::string(info.param.name); });

// Opens no store itself, because the tests first have to prepare a file, a TestVfs or a child
// process.
class SqlitePreferencesTest : public testing::Test {
protected:
    void SetUp() override { ErrorLog::Clear(); }
    TempFolder folder;
};

TEST_F(SqlitePreferencesTest, CreatesMissingFoldersAndKeepsValuesAcrossOpenings) {
    const fs::path nested = folder.Get() / "data" / "vossary";
    {
        // The inner scope closes this store before the second one opens, so the value can only
        // come from the file.
        SqlitePreferences store(nested);
        EXPECT_EQ(store.GetFilePath(), nested / "prefs.db");
        store.SetInt("level", 3);
    }
    SqlitePreferences reopened(nested);
    EXPECT_EQ(reopened.GetInt("level", 0), 3);
    EXPECT_TRUE(ErrorLog::Entries().empty());
}

TEST_F(SqlitePreferencesTest, WritesSurviveAKillRightAfterTheyReturn) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child opens its own store because an SQLite connection must not be carried across a
    // fork. SIGKILL cannot be caught, so no destructor runs and the database is never closed
    // properly. _exit is reached only if raise fails, and keeps the child from running on into the
    // remaining tests; the parent then sees a normal exit and fails.
    if (child == 0) {
        SqlitePreferences store(folder.Get());
        store.SetInt("coins", 1234);
        store.SetString("anim", R"({"list":[{"i":0,"p":0}]})");
        store.SetFloat("volume", 0.25f);
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    // Killed before any checkpoint, so the writes are only in the write-ahead log.
    EXPECT_TRUE(fs::exists(folder.Get() / "prefs.db-wal"));

    SqlitePreferences reopened(folder.Get());
    EXPECT_EQ(reopened.GetInt("coins", 0), 1234);
    EXPECT_EQ(reopened.GetString("anim", ""), R"({"list":[{"i":0,"p":0}]})");
    EXPECT_EQ(reopened.GetFloat("volume", 0.0f), 0.25f);
    EXPECT_TRUE(ErrorLog::Entries().empty());
}

TEST_F(SqlitePreferencesTest, StoredValuesThatDoNotReadBackGiveTheDefaultAndAreLogged) {
    { SqlitePreferences create(folder.Get()); }
    // The store opened and closed above has created the table. 4294967296 is 2^32, so cutting it
    // to 32 bits would give a plausible 0 instead of an error, and 1e300 lies far beyond the
    // largest float, about 3.4e38.
    ExecuteRaw(folder.StoreFile(),
               "INSERT INTO prefs VALUES ('wide', 4294967296), ('blob', x'00ff'), ('nothing', NULL), "
               "('huge', 1e300)");
    SqlitePreferences store(folder.Get());
    const std::pair<std::string, Kind> cases[] = {
        {"wide", Kind::Int},      {"blob", Kind::Int},   {"blob", Kind::String},
        {"nothing", Kind::Float}, {"huge", Kind::Float}, {"nothing", Kind::String},
    };
    for (const auto& [key, kind] : cases) {
        ErrorLog::Clear();
        EXPECT_TRUE(ReadsDefault(store, key, kind)) << key;
        ASSERT_EQ(ErrorLog::Entries().size(), 1u) << key;
        EXPECT_TRUE(ErrorLog::Contains("\"" + key + "\"")) << ErrorLog::Entries()[0].message;
        EXPECT_TRUE(store.HasKey(key));
    }
    // Writing the key again replaces the unreadable value, so the damage does not stick to the
    // key.
    store.SetInt("wide", 2);
    EXPECT_EQ(store.GetInt("wide", 0), 2);
}

// A store file whose first table page is overwritten, as a torn disk write would leave it.
std::string StoreWithMangledPage() {
    TempFolder scratch;
    {
        SqlitePreferences store(scratch.Get());
        store.SetString("anim", std::string(3000, 'x'));
    }
    // Read after the store has closed, when SQLite has folded the write-ahead log into the main
    // file.
    std::string bytes = ReadFile(scratch.StoreFile());
    EXPECT_GT(bytes.size(), 4096u);
    // The first 4096 bytes, which begin with the database header, stay whole. The file therefore
    // still looks like a database, and the damage shows only when the content behind them is read.
    for (std::size_t index = 4096; index < bytes.size(); ++index) bytes[index] = char(0xA5);
    return bytes;
}

// A database of the right format holding a "prefs" table of some other shape.
std::string StoreWithForeignTable() {
    TempFolder scratch;
    ExecuteRaw(scratch.StoreFile(),
               "CREATE TABLE prefs (a INTEGER, b INTEGER); INSERT INTO prefs VALUES (1, 2)");
    return ReadFile(scratch.StoreFile());
}

TEST_F(SqlitePreferencesTest, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    std::string garbage(8192, '\0');
    // A repeatable pattern of changing bytes: index 0 gives 0, 1 gives 131 and 2 gives 262 % 251 =
    // 11. It does not start with the SQLite header.
    for (std::size_t index = 0; index < garbage.size(); ++index) garbage[index] = char(index * 131 % 251);
    const std::pair<const char*, std::string> cases[] = {
        {"garbage bytes", garbage},
        {"short text", "this is not a database"},
        {"mangled page", StoreWithMangledPage()},
        {"foreign table", StoreWithForeignTable()},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Each case needs its own folder, or the files moved aside by earlier cases would be
        // counted too.
        TempFolder caseFolder;
        WriteFile(caseFolder.StoreFile(), bytes);
        ErrorLog::Clear();

        SqlitePreferences store(caseFolder.Get());
        const std::vector<fs::path> aside = AsideFiles(caseFolder.Get());
        ASSERT_EQ(aside.size(), 1u);
        // Compared inside EXPECT_TRUE so that a failure prints the short message rather than
        // thousands of binary bytes.
        EXPECT_TRUE(ReadFile(aside[0]) == bytes) << "the file moved aside differs from the damaged one";
        ASSERT_EQ(ErrorLog::Entries().size(), 1u);
        const std::string& message = ErrorLog::Entries()[0].message;
        EXPECT_NE(message.find("was damaged"), std::string::npos) << message;
        EXPECT_NE(message.find("moved it aside to " + aside[0].string()), std::string::npos) << message;
        EXPECT_NE(message.find("started a fresh store"), std::string::npos) << message;

        EXPECT_EQ(store.GetFilePath(), caseFolder.StoreFile());
        EXPECT_FALSE(store.HasKey("anim"));
        store.SetInt("coins", 8);
        EXPECT_EQ(store.GetInt("coins", 0), 8);
    }
}

TEST_F(SqlitePreferencesTest, EachDamagedFileGetsItsOwnName) {
    for (int round = 0; round < 2; ++round) {
        // In the second round this overwrites the fresh database left by the first, whose store
        // closed at the end of the loop body. The two damaged files follow each other at once, so
        // a name must stay unique even then.
        WriteFile(folder.StoreFile(), "damaged again");
        SqlitePreferences store(folder.Get());
    }
    const std::vector<fs::path> aside = AsideFiles(folder.Get());
    ASSERT_EQ(aside.size(), 2u);
    for (const fs::path& file : aside) EXPECT_EQ(ReadFile(file), "damaged again");
}

TEST_F(SqlitePreferencesTest, UnusableFolderKeepsTheStoreInMemory) {
    // A regular file in the middle of the path makes creating the folder fail whatever rights the
    // test runs with, which removing permissions would not do for root.
    WriteFile(folder.Get() / "file", "a file where a folder should be");
    SqlitePreferences store(folder.Get() / "file" / "vossary");
    // An empty path is how the store shows that no file stands behind it.
    EXPECT_TRUE(store.GetFilePath().empty());
    ASSERT_EQ(ErrorLog::Entries().size(), 1u);
    EXPECT_TRUE(ErrorLog::Contains("kept in memory")) << ErrorLog::Entries()[0].message;

    store.SetInt("coins", 5);
    EXPECT_EQ(store.GetInt("coins", 0), 5);
    EXPECT_TRUE(store.HasKey("coins"));
    EXPECT_NE(store.GetProblem(), "");
}

// What a store on `folder` holds for the keys the tests below write, read by a store of its own.
std::string ReadBack(const fs::path& folder) {
    SqlitePreferences store(folder);
    return std::to_string(store.GetInt("coins", -1)) + " " + store.GetString("anim", "none") + " " +
           std::to_string(store.GetInt("level", -1));
}

TEST_F(SqlitePreferencesTest, EveryWriteAndEveryStepReachesTheDiskBeforeItReturns) {
    // Declared before the store, which is never handed it, so it is in place when the store opens
    // its file and is still there when the store closes it.
    Testing::TestVfs vfs;
    SqlitePreferences store(folder.Get());
    for (int write = 1; write <= 3; ++write) {
        const int before = vfs.GetSyncs();
        store.SetInt("coins", write);
        // Only an increase is asked for, as a single write may sync more than once.
        EXPECT_GT(vfs.GetSyncs(), before) << "write " << write << " returned unsynced";
    }
    const int before = vfs.GetSyncs();
    {
        const Preferences::Transaction step(store);
        store.SetInt("coins", 40);
        store.SetString("anim", "board");
        {
            const Preferences::Transaction inner(store);
            store.SetInt("level", 2);
        }
        // Checked before ReadBack opens another store, so the count covers the step alone.
        EXPECT_EQ(vfs.GetSyncs(), before) << "an inner step ended the outer one";
        EXPECT_EQ(store.GetInt("coins", 0), 40) << "the step reads its own writes";
        // The 3 is the last value written by the loop above. The store itself already reads 40
        // here, while a second connection still sees the state from before the step.
        EXPECT_EQ(ReadBack(folder.Get()), "3 none -1") << "nothing of the step is on disk before it ends";
    }
    EXPECT_GT(vfs.GetSyncs(), before);
    EXPECT_EQ(ReadBack(folder.Get()), "40 board 2");
}

TEST_F(SqlitePreferencesTest, AKillDuringAStepLeavesTheStateBeforeIt) {
    {
        // Closed before the fork, so that the child inherits no open connection.
        SqlitePreferences store(folder.Get());
        store.SetInt("coins", 7);
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SqlitePreferences store(folder.Get());
        const Preferences::Transaction step(store);
        store.SetInt("coins", 1);
        store.SetString("anim", "half a step");
        // Killed while the step is open, so its destructor neither commits nor rolls back. The
        // next opening has to ignore the unfinished writes and find the 7 coins.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadBack(folder.Get()), "7 none -1");
}

TEST_F(SqlitePreferencesTest, AFailingDiskKeepsPlayInMemorySaysSoOnceAndSavesAtTheNextStep) {
    Testing::TestVfs vfs;
    SqlitePreferences store(folder.Get());
    store.SetInt("coins", 10);
    store.SetString("anim", "saved board");
    ASSERT_EQ(store.GetProblem(), "");

    // From here the store has to remember three kinds of change in memory: a changed value, a new
    // key and a deleted one.
    vfs.SetFailWrites(true);
    store.SetInt("coins", 20);
    {
        const Preferences::Transaction step(store);
        store.SetInt("level", 3);
        store.DeleteKey("anim");
    }
    store.SetInt("coins", 25);
    EXPECT_EQ(store.GetInt("coins", 0), 25) << "play goes on from memory";
    EXPECT_EQ(store.GetInt("level", 0), 3);
    EXPECT_FALSE(store.HasKey("anim"));
    EXPECT_NE(store.GetProblem().find("Progress is not saved"), std::string::npos) << store.GetProblem();
    ASSERT_EQ(ErrorLog::Entries().size(), 1u) << "said once, not once per write";
    EXPECT_TRUE(ErrorLog::Contains("tried again")) << ErrorLog::Entries()[0].message;
    // ReadBack opens a second store, so writes are let through again first. The first store has
    // written nothing since, so the file still shows the 10 coins and the saved board.
    vfs.SetFailWrites(false);
    EXPECT_EQ(ReadBack(folder.Get()), "10 saved board -1") << "the saved data is left as it was";

    // One write of the coins also has to bring along level 3 and the deletion of "anim", which
    // gives "26 none 3".
    store.SetInt("coins", 26);
    EXPECT_EQ(store.GetProblem(), "");
    EXPECT_EQ(ReadBack(folder.Get()), "26 none 3") << "the next write takes everything kept in memory along";
}

TEST_F(SqlitePreferencesTest, AFileThatCannotBeWrittenIsReadAndNotReplaced) {
    {
        SqlitePreferences store(folder.Get());
        store.SetInt("coins", 5);
        store.SetString("anim", "board");
    }
    // Taken once the store has closed, as the reference for the comparison after the read-only
    // session.
    const std::string bytes = ReadFile(folder.StoreFile());
    {
        // The scope ends the read-only mode and closes the store before the file is checked and
        // opened normally again.
        Testing::TestVfs vfs;
        vfs.SetOpenReadOnly(true);
        SqlitePreferences store(folder.Get());
        EXPECT_EQ(store.GetFilePath(), folder.StoreFile());
        EXPECT_EQ(store.GetInt("coins", 0), 5) << "the player sees their coins";
        EXPECT_EQ(store.GetString("anim", ""), "board");
        EXPECT_NE(store.GetProblem(), "");
        store.SetInt("coins", 6);
        EXPECT_EQ(store.GetInt("coins", 0), 6);
        EXPECT_EQ(ErrorLog::Entries().size(), 1u);
    }
    // A file that cannot be written is not a damaged one, so it must not be moved aside. The bytes
    // are compared before ReadBack, which opens the same file with writing allowed.
    EXPECT_TRUE(AsideFiles(folder.Get()).empty());
    EXPECT_TRUE(ReadFile(folder.StoreFile()) == bytes);
    EXPECT_EQ(ReadBack(folder.Get()), "5 board -1");
}

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable. The old value is copied before setenv runs, because the
    // pointer from getenv may no longer hold after the environment changes.
    ScopedEnv(const char* name, const char* value) : name(name) {
        const char* old = getenv(name);
        if (old) previous = old;
        hadValue = old != nullptr;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    ~ScopedEnv() {
        if (hadValue) {
            setenv(name, previous.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }

private:
    // Only the pointer is kept, so the name has to outlive the object, as a string literal does.
    const char* name;
    std::string previous;
    // Tells a variable that was unset from one that was set to an empty string; both leave
    // `previous` empty.
    bool hadValue = false;
};

TEST(SqlitePreferencesFolder, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* dataHome;
        const char* home;
        fs::path expected;
    };
    // Only an absolute XDG_DATA_HOME counts. Unset, empty and relative values fall back to
    // .local/share under HOME, and with neither variable the result is an empty path.
    const Case cases[] = {
        {"/data/home", "/home/player", "/data/home/vossary"},
        {nullptr, "/home/player", "/home/player/.local/share/vossary"},
        {"", "/home/player", "/home/player/.local/share/vossary"},
        {"relative/dir", "/home/player", "/home/player/.local/share/vossary"},
        {nullptr, nullptr, fs::path()},
    };
    for (const Case& test : cases) {
        const ScopedEnv dataHome("XDG_DATA_HOME", test.dataHome);
        const ScopedEnv home("HOME", test.home);
        EXPECT_EQ(SqlitePreferences::GetDefaultFolder(), test.expected)
            << (test.dataHome ? test.dataHome : "(unset)") << " / " << (test.home ? test.home : "(unset)");
    }
}

TEST(PreferencesCurrent, InstalledStoreIsUsedUntilRemoved) {
    Preferences::Current().SetInt("probe", 1);
    EXPECT_EQ(Preferences::Current().GetInt("probe", 0), 1);

    MemoryPreferences installed;
    // The installed store is a local variable, so it has to be taken out again before the test
    // returns, or Current() would be left pointing at a destroyed object.
    Preferences::SetCurrent(&installed);
    EXPECT_EQ(&Preferences::Current(), &installed);
    EXPECT_FALSE(Preferences::Current().HasKey("probe"));

    Preferences::SetCurrent(nullptr);
    // The store used without an installed one is the same as before and has kept its value. It
    // outlives this test, so it is emptied afterwards.
    EXPECT_EQ(Preferences::Current().GetInt("probe", 0), 1);
    Preferences::Current().DeleteAll();
}

}  // namespace
}  // namespace Engine
