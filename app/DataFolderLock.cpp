#include "app/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace App {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / FileName;
    descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) return;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
    const int error = errno;
    ::close(descriptor);
    descriptor = -1;
    if (error == EWOULDBLOCK) {
        throw DataFolderInUse("another vossary is using the data folder " + folder.string() +
                              "; close it first, or give this one another folder with --data-dir");
    }
}

DataFolderLock::~DataFolderLock() {
    if (descriptor >= 0) ::close(descriptor);
}

}  // namespace App
