#pragma once
// Moving a damaged file out of the way without ever deleting it: it is renamed beside itself to
// "<name>.broken-<seconds since 1970>", with "-2", "-3", ... when that name is taken, so a file
// broken twice in the same second never replaces the first.
#include <filesystem>
#include <optional>
#include <system_error>

namespace eng {

class SetAside {
public:
    // The new name, or none (with `error` set) when the rename failed.
    static std::optional<std::filesystem::path> Move(const std::filesystem::path& file, std::error_code& error);
};

}  // namespace eng
