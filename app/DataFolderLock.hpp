#pragma once
// Keeps one copy of the game per data folder: a second one on the same folder would overwrite the
// first one's progress with its own. The lock is the operating system's, held on a file in the
// folder while the object lives, so it goes with the process however that ends.
#include <filesystem>
#include <initializer_list>
#include <stdexcept>

namespace App {

// The data folder cannot be used: another copy holds it, it cannot be locked, or one of its files
// is not a regular file. The message says which.
class DataFolderUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DataFolderLock {
public:
    static constexpr const char* FileName = "vossary.lock";

    // Creates `folder` as needed and locks it. Throws DataFolderUnavailable when another process
    // holds it, or when no lock can be had there (the lock file cannot be opened or is not a
    // regular file): without the lock two copies could mix one store.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Throws DataFolderUnavailable when one of `files` exists as anything but a regular file (a FIFO
    // would block the open for good, a folder or a device cannot hold the data).
    static void RequireRegularFiles(std::initializer_list<std::filesystem::path> files);

private:
    int descriptor = -1;
};

}  // namespace App
