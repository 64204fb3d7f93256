#pragma once
// Replacing a small file so that a crash or power loss leaves the old content or the new, never a
// torn or empty file: the text goes to a temporary file in the same folder, is flushed to the disk,
// and then takes the file's place in one rename. Failures are logged and answered with false.
//
// A rename replaces whatever the name stands for, so only a regular file, or a name where nothing
// is yet, may be replaced: a device node, a FIFO, a folder, a socket or a link given as the path is
// refused, never swapped for a file of ours.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

class AtomicFile {
public:
    static bool Write(const std::filesystem::path& file, std::string_view text);
    // The same for secrets: the file and its staged copy are readable by their owner only.
    static bool WritePrivate(const std::filesystem::path& file, std::string_view text);
    // Where Write stages its text: beside the file, so the rename never crosses file systems.
    static std::filesystem::path TempOf(const std::filesystem::path& file);
    // Whether something written to `file` may take its place; if not, `why` says what is there.
    static bool MayReplace(const std::filesystem::path& file, std::string& why);
};

}  // namespace eng
