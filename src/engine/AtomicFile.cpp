#include "engine/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace eng {

namespace {

bool Fail(const std::string& what, const std::filesystem::path& path) {
    Log::Error(what + " " + path.string() + ": " + std::strerror(errno));
    return false;
}

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// Writes the staged copy and forces it to the disk before anyone may rename it. The staged name is
// ours: whatever a crash left there (or anyone put there) goes, and the copy is made new, so a
// FIFO cannot hold the write, a link cannot send it elsewhere and an old copy cannot keep a wider mode.
bool Stage(const std::filesystem::path& temp, std::string_view text, bool privateToOwner) {
    ::unlink(temp.c_str());
    const int fd =
        ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, privateToOwner ? 0600 : 0644);
    if (fd < 0) return Fail("cannot create", temp);
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written) errno = savedErrno;
    if (written && closed) return true;
    Fail("cannot write", temp);
    std::remove(temp.c_str());
    return false;
}

// Makes the rename itself durable; a folder that refuses is no reason to report failure.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "a device";
}

bool Replace(const std::filesystem::path& file, std::string_view text, bool privateToOwner) {
    const std::filesystem::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) {
        Log::Error("cannot create the folder " + folder.string() + ": " + ec.message());
        return false;
    }
    std::string why;
    if (!AtomicFile::MayReplace(file, why)) {
        Log::Error("cannot write " + why);
        return false;
    }
    const std::filesystem::path temp = AtomicFile::TempOf(file);
    if (!Stage(temp, text, privateToOwner)) return false;
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        Fail("cannot replace", file);
        std::remove(temp.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace

std::filesystem::path AtomicFile::TempOf(const std::filesystem::path& file) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    return temp;
}

bool AtomicFile::MayReplace(const std::filesystem::path& file, std::string& why) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) {
        if (errno == ENOENT) return true;
        why = file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISREG(info.st_mode)) return true;
    why = file.string() + ": it is " + KindOf(info.st_mode) + ", not a regular file, and is left as it is";
    return false;
}

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view text) { return Replace(file, text, false); }

bool AtomicFile::WritePrivate(const std::filesystem::path& file, std::string_view text) {
    return Replace(file, text, true);
}

}  // namespace eng
