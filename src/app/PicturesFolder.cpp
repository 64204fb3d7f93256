/*
 * Walks a chain of fallbacks to one folder, taking the first that qualifies. Choose reads
 * variables through the function it is given, and hands an opened settings stream to FromUserDirs,
 * whose empty result means "try the next source". Nothing here creates a folder.
 */
#include "app/PicturesFolder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr const char* KEY = "XDG_PICTURES_DIR";

// An unset variable comes back as null, which std::string must not be built from, so unset and
// empty look alike to callers.
std::string Get(const PicturesFolder::Environment& environment, const char* name) {
    const char* value = environment(name);
    return value ? value : "";
}

}  // namespace

std::optional<std::filesystem::path> PicturesFolder::FromUserDirs(std::istream& file,
                                                                  const std::filesystem::path& home) {
    const std::string prefix = std::string(KEY) + "=\"";
    for (std::string line; std::getline(file, line);) {
        if (line.rfind(prefix, 0) != 0) continue;
        // With no closing quote this finds the opening one, at index 17, below the prefix's length
        // of 18, and the line is refused.
        const auto end = line.rfind('"');
        if (end < prefix.size()) return std::nullopt;
        std::string value = line.substr(prefix.size(), end - prefix.size());
        if (value.rfind("$HOME", 0) == 0) value = home.string() + value.substr(5);
        const std::filesystem::path folder = std::filesystem::path(value).lexically_normal();
        // Normalising keeps a trailing slash, so "$HOME/" and "$HOME" differ as paths and each
        // needs its own comparison.
        if (!folder.is_absolute() || folder == home.lexically_normal() || folder == (home / "").lexically_normal())
            return std::nullopt;
        return folder;
    }
    return std::nullopt;
}

std::filesystem::path PicturesFolder::Choose(const std::filesystem::path& dataFolder, const Environment& environment) {
    if (const std::filesystem::path named = Get(environment, KEY); named.is_absolute()) return named;
    const std::string home = Get(environment, "HOME");
    if (home.empty()) return dataFolder;
    const std::string config = Get(environment, "XDG_CONFIG_HOME");
    const std::filesystem::path configFolder =
        config.empty() ? std::filesystem::path(home) / ".config" : std::filesystem::path(config);
    if (std::ifstream userDirs(configFolder / "user-dirs.dirs"); userDirs) {
        if (auto folder = FromUserDirs(userDirs, home)) return *folder;
    }
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing, so the data
    // folder is still reached.
    if (const auto pictures = std::filesystem::path(home) / "Pictures"; std::filesystem::is_directory(pictures, ec))
        return pictures;
    return dataFolder;
}
