#include "app/DataFolder.h"

#include <cstdlib>

std::filesystem::path DataFolder::Resolve(const std::string& commandLine) {
    if (!commandLine.empty()) return commandLine;
    if (const char* env = std::getenv("ICERUB_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "icerub";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "icerub";
    }
    return std::filesystem::current_path() / "icerub-data";
}

std::filesystem::path DataFolder::ExecutableFolder(const std::filesystem::path& executable) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    if (ec) exe = std::filesystem::absolute(executable, ec);
    return exe.parent_path();
}

std::filesystem::path DataFolder::AssetsNextTo(const std::filesystem::path& executable) {
    return AssetsBeside(ExecutableFolder(executable));
}

std::filesystem::path DataFolder::AssetsBeside(const std::filesystem::path& binDir) {
    // The build tree keeps assets/ beside the executable; an installed copy lives in <prefix>/bin
    // with its assets in <prefix>/share/icerub. When neither is there, the one this layout would
    // use is the folder a failure names.
    const std::filesystem::path built = binDir / "assets";
    const std::filesystem::path installed = binDir.parent_path() / INSTALLED_ASSETS;
    std::error_code ec;
    if (std::filesystem::is_directory(built, ec)) return built;
    if (std::filesystem::is_directory(installed, ec) || binDir.filename() == "bin") return installed;
    return built;
}
