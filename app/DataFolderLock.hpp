#pragma once
// Keeps one copy of the game per data folder: a second one on the same folder would overwrite the
// first one's progress with its own. The lock is the operating system's, held on a file in the
// folder while the object lives, so it goes with the process however that ends.
#include <filesystem>
#include <stdexcept>

namespace App {

class DataFolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolderLock {
public:
    static constexpr const char* FileName = "vossary.lock";

    // Throws DataFolderInUse when another process holds `folder`. A folder where the lock file cannot
    // be made (missing, read-only) is not locked: the store then reports what it can do there.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int descriptor = -1;
};

}  // namespace App
