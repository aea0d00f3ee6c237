#pragma once
// A SQLite file system over the default one, installed as the default while it lives, so every
// store the code under test opens goes through it. It counts the syncs that reach the disk and, on
// request, fails every write as a full disk would, opens database files read-only, or kills the
// process at a given sync (before it reaches the disk, as a power cut or a kill would land).
#include <sqlite3.h>

namespace Testing {

class TestVfs {
public:
    TestVfs();
    ~TestVfs();
    TestVfs(const TestVfs&) = delete;
    TestVfs& operator=(const TestVfs&) = delete;

    int GetSyncs() const { return syncs; }
    void SetFailWrites(bool fail) { failWrites = fail; }
    void SetOpenReadOnly(bool readOnly) { openReadOnly = readOnly; }
    // 1 is the first sync from now on; 0 never kills.
    void KillAtSync(int sync) { killAt = sync == 0 ? 0 : syncs + sync; }

    struct File;

private:
    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags);
    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset);
    static int Sync(sqlite3_file* file, int flags);

    sqlite3_vfs vfs{};
    sqlite3_vfs* base = nullptr;
    int syncs = 0;
    int killAt = 0;
    bool failWrites = false;
    bool openReadOnly = false;
};

}  // namespace Testing
