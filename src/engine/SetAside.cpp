#include "engine/SetAside.h"

#include <chrono>
#include <string>

namespace eng {

std::optional<std::filesystem::path> SetAside::Move(const std::filesystem::path& file, std::error_code& error) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const std::string base =
        file.string() + ".broken-" + std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    std::filesystem::path aside = base;
    std::error_code probe;
    // A name where anything at all is (a dangling link included) is passed over, never replaced.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, probe)); ++n)
        aside = base + "-" + std::to_string(n);
    std::filesystem::rename(file, aside, error);
    if (error) return std::nullopt;
    return aside;
}

}  // namespace eng
