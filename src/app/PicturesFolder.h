#pragma once
// Where F12 puts its pictures: the player's pictures folder as the desktop names it
// ($XDG_PICTURES_DIR, else the line in ~/.config/user-dirs.dirs, else ~/Pictures when it exists),
// else the data folder.
#include <filesystem>
#include <functional>
#include <istream>
#include <optional>

class PicturesFolder {
public:
    using Environment = std::function<const char*(const char* name)>;

    static std::filesystem::path Choose(const std::filesystem::path& dataFolder,
                                        const Environment& environment = std::getenv);
    // The XDG_PICTURES_DIR line of a user-dirs.dirs file, $HOME expanded; none when absent, not
    // absolute, or $HOME itself (the desktop's way of saying "no such folder").
    static std::optional<std::filesystem::path> FromUserDirs(std::istream& file, const std::filesystem::path& home);
};
