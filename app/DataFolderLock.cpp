/*
 * Takes an exclusive flock on a file in the data folder and keeps its descriptor open for the life
 * of the object. The constructor ends with the lock held or throws; the destructor closes the
 * descriptor, which gives the lock up. The lock file stays in the folder, and its content is
 * neither read nor written. RequireRegularFiles is a separate check that needs no lock.
 */
#include "app/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace App {
namespace {

// Never blocks on a FIFO and never follows a link planted in place of the file.
constexpr int OpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW;

[[noreturn]] void Refuse(const std::filesystem::path& file, const std::string& why) {
    throw DataFolderUnavailable("the data folder cannot be locked: " + file.string() + " " + why +
                                "; without the lock two copies of the game could mix one store");
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ignored;
    // The error is dropped because a folder that could not be made lets the open below fail, and
    // that failure carries the message.
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path file = folder / FileName;
    descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | OpenFlags, 0644);
    // A read-only folder or lock file still takes a lock through a descriptor that only reads.
    if (descriptor < 0 && (errno == EACCES || errno == EROFS))
        descriptor = ::open(file.c_str(), O_RDONLY | OpenFlags);
    if (descriptor < 0) Refuse(file, std::string("cannot be opened (") + std::strerror(errno) + ")");
    struct stat status {};
    // A destructor does not run for an object whose constructor throws, so each failing path from
    // here closes the descriptor itself.
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        descriptor = -1;
        Refuse(file, "is not a regular file");
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the other
    // copy to quit.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
    // Saved before close, which may overwrite errno.
    const int error = errno;
    ::close(descriptor);
    descriptor = -1;
    if (error == EWOULDBLOCK) {
        throw DataFolderUnavailable("another vossary is using the data folder " + folder.string() +
                                    "; close it first, or give this one another folder with --data-dir");
    }
    Refuse(file, std::string("cannot be locked (") + std::strerror(error) + ")");
}

DataFolderLock::~DataFolderLock() {
    if (descriptor >= 0) ::close(descriptor);
}

void DataFolderLock::RequireRegularFiles(std::initializer_list<std::filesystem::path> files) {
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        // status follows links, so a link to a regular file passes.
        const std::filesystem::file_type type = std::filesystem::status(file, error).type();
        // What cannot even be looked at cannot be opened either; the store says so itself.
        if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::regular ||
            type == std::filesystem::file_type::none)
            continue;
        throw DataFolderUnavailable(file.string() +
                                    " is not a regular file; the game opens nothing else there. Move it "
                                    "away, or give the game another folder with --data-dir");
    }
}

}  // namespace App
