#pragma once
// Replacing a small file so that a crash or power loss leaves the old content or the new, never a
// torn or empty file: the text goes to a temporary file in the same folder, is flushed to the disk,
// and then takes the file's place in one rename. Failures are logged and answered with false.
#include <filesystem>
#include <string_view>

class AtomicFile {
public:
    static bool Write(const std::filesystem::path& file, std::string_view text);
    // The same for secrets: the file and its staged copy are readable by their owner only.
    static bool WritePrivate(const std::filesystem::path& file, std::string_view text);
    // Where Write stages its text: beside the file, so the rename never crosses file systems.
    static std::filesystem::path TempOf(const std::filesystem::path& file);
};
