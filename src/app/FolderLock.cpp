/*
 * Takes a claim on a data folder by way of a non-blocking flock, run once from the constructor.
 * The claim checks the folder, then opens the lock file, then locks it, and stops at the first
 * step that fails with the reason in error. The open descriptor carries the lock, so it stays open
 * until destruction.
 */
#include "app/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/Log.h"

namespace {

// With these errors the folder may still be readable, so the claim goes on in read-only mode;
// other open errors end it.
bool RefusesWrites(int error) { return error == EROFS || error == EACCES || error == EPERM; }

}  // namespace

FolderLock::FolderLock(std::filesystem::path where) : folder(std::move(where)) {
    // A failed flock leaves the descriptor open. Setting it to -1 after the close keeps the
    // destructor from closing it again.
    if (!Claim() && fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

FolderLock::~FolderLock() {
    if (fd >= 0) ::close(fd);
}

bool FolderLock::Claim() {
    const std::string name = folder.string();
    std::error_code ec;
    if (std::filesystem::exists(folder, ec) && !std::filesystem::is_directory(folder, ec)) {
        error = "the data folder " + name + " is a file, not a folder; pass --data-dir a folder";
        return false;
    }
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create the data folder " + name + ": " + ec.message() + "; pass --data-dir a writable folder";
        return false;
    }
    const std::filesystem::path lock = folder / LOCK_FILE;
    fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // Saved at once, because the calls that follow may change errno before the message is built.
    const int openError = errno;
    if (fd < 0 && RefusesWrites(openError)) {
        readOnly = true;
        if (!std::filesystem::exists(folder / STORE_FILE, ec)) {
            error = "the data folder " + name + " cannot be written (" + std::strerror(openError) +
                    ") and holds no progress; pass --data-dir a writable folder";
            return false;
        }
        // A lock file left by an earlier run still serves a reader; without one there is no one
        // to exclude, since neither copy can write.
        fd = ::open(lock.c_str(), O_RDONLY | O_CLOEXEC);
        eng::Log::Error("the data folder " + name +
                        " cannot be written; showing the progress it holds, kept in memory");
    } else if (fd < 0) {
        error = "cannot open " + lock.string() + ": " + std::strerror(openError);
        return false;
    }
    // LOCK_NB makes a second copy fail at once with EWOULDBLOCK instead of waiting for the first
    // to exit.
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = errno == EWOULDBLOCK ? "another copy of the game is using the data folder " + name +
                                           "; close it first, or pass --data-dir another folder"
                                     : "cannot lock " + lock.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
