// Replacing a file by rename: only a regular file or a free name may be replaced; whatever else the
// path names (FIFO, folder, socket, link) is refused and left exactly as it was.
#include "engine/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <functional>

#include "QuietLog.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A socket file at `path`, closed at once: its node stays on disk.
void MakeSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    std::strncpy(a.sun_path, path.c_str(), sizeof a.sun_path - 1);
    ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::close(fd);
}

TEST(AtomicFile, ReplacesOnlyARegularFileOrAFreeName) {
    const QuietLog quiet;
    TempFolder temp;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        bool written;
        fs::file_type left;
    } cases[] = {
        {"a free name", [](const fs::path&) {}, true, fs::file_type::regular},
        {"a regular file", [](const fs::path& p) { std::ofstream(p) << "old"; }, true, fs::file_type::regular},
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0600); }, false, fs::file_type::fifo},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, false, fs::file_type::directory},
        {"a socket", MakeSocket, false, fs::file_type::socket},
        {"a link to a file", [&](const fs::path& p) { fs::create_symlink(temp.Write("target.txt", "kept"), p); }, false,
         fs::file_type::symlink},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Log::ClearRecent();
        const fs::path file = temp / ("case" + std::to_string(n++));
        c.make(file);
        ASSERT_TRUE(fs::exists(fs::symlink_status(file)) || c.written);
        EXPECT_EQ(eng::AtomicFile::Write(file, "new"), c.written);
        EXPECT_EQ(fs::symlink_status(file).type(), c.left);
        if (c.written) {
            EXPECT_EQ(TempFolder::Read(file), "new");
        } else {
            EXPECT_TRUE(eng::Log::Contains("not a regular file"));
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(eng::AtomicFile::TempOf(file))));
    }
    EXPECT_EQ(TempFolder::Read(temp / "target.txt"), "kept") << "a link's target is not written through";
}

// The staged name is the writer's own: a FIFO or a link left there neither holds nor redirects it.
TEST(AtomicFile, WhateverSitsAtTheStagedNameIsTakenAway) {
    const QuietLog quiet;
    TempFolder temp;
    const fs::path file = temp / "Data.txt";
    ASSERT_EQ(::mkfifo(eng::AtomicFile::TempOf(file).c_str(), 0600), 0);
    EXPECT_TRUE(eng::AtomicFile::Write(file, "one"));
    const fs::path elsewhere = temp.Write("elsewhere.txt", "kept");
    fs::create_symlink(elsewhere, eng::AtomicFile::TempOf(file));
    EXPECT_TRUE(eng::AtomicFile::WritePrivate(file, "two"));
    EXPECT_EQ(TempFolder::Read(file), "two");
    EXPECT_EQ(TempFolder::Read(elsewhere), "kept");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
