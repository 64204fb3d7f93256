#pragma once
// Where the player's progress lives: --data-dir, else ICERUB_DATA_DIR, else the per-user folder.
#include <filesystem>
#include <string>

class DataFolder {
public:
    static std::filesystem::path Resolve(const std::string& commandLine);
    static constexpr const char* INSTALLED_ASSETS = "share/icerub";
    static std::filesystem::path AssetsNextTo(const std::filesystem::path& executable);
    // The folder the running program lies in (argv[0]'s when /proc cannot say).
    static std::filesystem::path ExecutableFolder(const std::filesystem::path& executable);
    // The asset folder for an executable in `binDir`: its assets/, else <prefix>/share/icerub.
    static std::filesystem::path AssetsBeside(const std::filesystem::path& binDir);
};
