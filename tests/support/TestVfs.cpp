/*
 * Puts a thin layer between SQLite and its default file system. The constructor copies the
 * default's table, replaces the open function and registers the copy as the default. Each file
 * opened through it is then a wrapper with the real file object behind it in the same memory
 * block. Most calls go straight to the real object, while writes and syncs first consult the
 * switches of the owning TestVfs. Connections have to be closed before the TestVfs is destroyed,
 * because their files point back to it.
 */
#include "tests/support/TestVfs.hpp"

#include <signal.h>

#include <cstddef>
#include <stdexcept>

namespace Testing {
namespace {

// Set at the end of the constructor and cleared by the destructor, so a second instance can be
// refused while one lives.
TestVfs* s_active = nullptr;

}  // namespace

// Our header first, the default file system's own file object right behind it.
struct TestVfs::File {
    // Has to stay the first member: SQLite hands back a pointer to it, and Of() casts that pointer
    // to the whole File.
    sqlite3_file header;
    TestVfs* owner;
    // The memory behind the wrapper exists only because the constructor adds sizeof(File) to
    // szOsFile, the size SQLite allocates for each file.
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
    static sqlite3_file* RealOf(sqlite3_file* file) { return Of(file).Real(); }
};

namespace {

// The forwarders below pass the real object to these methods, not the wrapper, since the default's
// functions expect their own structure at that address.
const sqlite3_io_methods* Methods(sqlite3_file* real) {
    return real->pMethods;
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xClose(real);
}
int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xRead(real, data, amount, offset);
}
// Not affected by failWrites, which is consulted in Write and Sync alone.
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xTruncate(real, size);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xFileSize(real, size);
}
int Lock(sqlite3_file* file, int level) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xLock(real, level);
}
int Unlock(sqlite3_file* file, int level) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xUnlock(real, level);
}
int CheckReservedLock(sqlite3_file* file, int* result) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xCheckReservedLock(real, result);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xFileControl(real, op, argument);
}
int SectorSize(sqlite3_file* file) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xSectorSize(real);
}
int DeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xDeviceCharacteristics(real);
}
// The index of a write-ahead log is changed directly in this memory, so such changes do not pass
// through Write.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xShmMap(real, region, size, extend, memory);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xShmLock(real, offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    Methods(real)->xShmBarrier(real);
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xShmUnmap(real, deleteFlag);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xFetch(real, offset, amount, pointer);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
    sqlite3_file* real = TestVfs::File::RealOf(file);
    return Methods(real)->xUnfetch(real, offset, pointer);
}

}  // namespace

int TestVfs::Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    // Returns before the real file is touched, so a refused write leaves its content as it was.
    if (File::Of(file).owner->failWrites) return SQLITE_FULL;
    sqlite3_file* real = File::RealOf(file);
    return Methods(real)->xWrite(real, data, amount, offset);
}

int TestVfs::Sync(sqlite3_file* file, int flags) {
    TestVfs& owner = *File::Of(file).owner;
    // A refused sync is not counted, so it does not bring a planned kill any closer.
    if (owner.failWrites) return SQLITE_IOERR_FSYNC;
    ++owner.syncs;
    // Counting comes first, the kill second, the real sync last. After 5 syncs, KillAtSync(2) sets
    // killAt to 7, and the second sync from then on ends the process before its data is flushed.
    // SIGKILL cannot be caught, so no destructor tidies up.
    if (owner.killAt != 0 && owner.syncs == owner.killAt) raise(SIGKILL);
    sqlite3_file* real = File::RealOf(file);
    return Methods(real)->xSync(real, flags);
}

int TestVfs::Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    // The leading 3 is the table's version, which tells SQLite that the shared-memory and fetch
    // entries are present.
    static const sqlite3_io_methods methods = {
        3,
        Close,
        Read,
        TestVfs::Write,
        Truncate,
        TestVfs::Sync,
        FileSize,
        Lock,
        Unlock,
        CheckReservedLock,
        FileControl,
        SectorSize,
        DeviceCharacteristics,
        ShmMap,
        ShmLock,
        ShmBarrier,
        ShmUnmap,
        Fetch,
        Unfetch,
    };
    auto& owner = *static_cast<TestVfs*>(vfs->pAppData);
    File& wrapper = File::Of(file);
    // SQLite calls xClose on any file whose pMethods is set, even after a failed open, so this
    // stays null until the real file is open.
    wrapper.header.pMethods = nullptr;
    wrapper.owner = &owner;
    // Journals and logs keep their flags. READWRITE and CREATE have to go when READONLY is added,
    // as SQLite does not allow them together.
    if (owner.openReadOnly && (flags & SQLITE_OPEN_MAIN_DB)) {
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    // The default gets its own table here, not the copy, whose pAppData now holds the TestVfs.
    const int code = owner.base->xOpen(owner.base, name, wrapper.Real(), flags, outFlags);
    if (code == SQLITE_OK && wrapper.Real()->pMethods) wrapper.header.pMethods = &methods;
    return code;
}

TestVfs::TestVfs() {
    // Checked before anything is registered, so the throw leaves the first instance in place. A
    // second one would otherwise find the first as its base.
    if (s_active) throw std::logic_error("one TestVfs at a time");
    base = sqlite3_vfs_find(nullptr);
    // The copy keeps the default's functions for everything but opening, such as deleting files or
    // telling the time.
    vfs = *base;
    vfs.pNext = nullptr;
    vfs.zName = "vossary-test";
    vfs.pAppData = this;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    vfs.xOpen = &TestVfs::Open;
    sqlite3_vfs_register(&vfs, 1);
    s_active = this;
}

TestVfs::~TestVfs() {
    sqlite3_vfs_unregister(&vfs);
    // Registering a file system that is already known is allowed and makes it the default again.
    sqlite3_vfs_register(base, 1);
    s_active = nullptr;
}

}  // namespace Testing
