#pragma once
// Faults made on purpose for the persistence tests: a tiny disk that fills up, a folder that
// refuses writes, and a second process holding a store's write lock. Each one that cannot be
// made here (no root, no mount rights) leaves `skipReason` set so the test can say why it skipped.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace fault {

// A tmpfs of a few blocks mounted on a folder; Fill() takes every free byte, Free() gives it back.
class TinyDisk {
public:
    explicit TinyDisk(std::filesystem::path where, const char* size = "256k") : mountPoint(std::move(where)) {
        std::filesystem::create_directories(mountPoint);
        const std::string options = std::string("size=") + size;
        if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            skipReason = std::string("cannot mount a tmpfs (needs root): ") + std::strerror(errno);
        } else {
            mounted = true;
        }
    }
    ~TinyDisk() {
        if (mounted) ::umount2(mountPoint.c_str(), MNT_DETACH);
    }
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    void Fill() {
        const int fd = ::open(Filler().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        const std::vector<char> block(4096, 'x');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {}
        for (char c = 'x'; fd >= 0 && ::write(fd, &c, 1) > 0;) {}
        if (fd >= 0) ::close(fd);
    }
    void Free() { std::filesystem::remove(Filler()); }

    const std::filesystem::path& Path() const { return mountPoint; }
    std::string skipReason;

private:
    std::filesystem::path Filler() const { return mountPoint / "filler"; }
    std::filesystem::path mountPoint;
    bool mounted = false;
};

// Runs `story` in a forked child and answers its exit status; -1 when it could not run or died.
inline int InChild(const std::function<int()>& story) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(story());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The full disk of a process without root, for use inside InChild: every write past `bytes` into
// any file fails (EFBIG, with the signal that would kill the process ignored). Lift() lifts it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved);
        const rlimit tight{bytes, saved.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    void Lift() { ::setrlimit(RLIMIT_FSIZE, &saved); }

private:
    rlimit saved{};
};

// Makes a folder refuse writes: a read-only bind mount over itself as root (where permissions do
// not stop anyone), or taking the write bits away otherwise. Writable() undoes it.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : path(std::move(folder)) {
        if (::geteuid() != 0) {
            std::filesystem::permissions(path,
                                         std::filesystem::perms::owner_write | std::filesystem::perms::group_write |
                                             std::filesystem::perms::others_write,
                                         std::filesystem::perm_options::remove);
            chmodded = true;
            return;
        }
        if (::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            skipReason = std::string("cannot bind-mount the folder: ") + std::strerror(errno);
            return;
        }
        mounted = true;
        if (::mount(nullptr, path.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
            skipReason = std::string("cannot remount the folder read-only: ") + std::strerror(errno);
        }
    }
    ~ReadOnlyFolder() { Writable(); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    void Writable() {
        if (mounted) ::umount2(path.c_str(), MNT_DETACH);
        if (chmodded)
            std::filesystem::permissions(path, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
        mounted = chmodded = false;
    }

    std::string skipReason;

private:
    std::filesystem::path path;
    bool mounted = false;
    bool chmodded = false;
};

// A child process that holds an SQLite store's write lock (BEGIN EXCLUSIVE) until Release().
class HeldLock {
public:
    explicit HeldLock(const std::filesystem::path& store) {
        int ready[2];
        int release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) {
            skipReason = "no pipe";
            return;
        }
        child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            sqlite3* db = nullptr;
            const bool held = sqlite3_open(store.c_str(), &db) == SQLITE_OK &&
                              sqlite3_exec(db, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr) == SQLITE_OK;
            const char answer = held ? 'y' : 'n';
            (void)!::write(ready[1], &answer, 1);
            char c = 0;
            (void)!::read(release[0], &c, 1);
            if (held) sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
            sqlite3_close(db);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        releaseFd = release[1];
        char answer = 'n';
        if (child < 0 || ::read(ready[0], &answer, 1) != 1 || answer != 'y')
            skipReason = "the child could not take the lock";
        ::close(ready[0]);
    }
    ~HeldLock() { Release(); }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    void Release() {
        if (releaseFd >= 0) {
            (void)!::write(releaseFd, "r", 1);
            ::close(releaseFd);
            releaseFd = -1;
        }
        if (child > 0) ::waitpid(child, nullptr, 0);
        child = -1;
    }

    std::string skipReason;

private:
    pid_t child = -1;
    int releaseFd = -1;
};

}  // namespace fault
