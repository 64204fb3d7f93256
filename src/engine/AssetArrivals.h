#pragma once
// The catalogued files a backend is still fetching. On the desktop every file is there from the
// start and no world has one of these; a web page fetches most of its art and sound after the
// title, a band of levels at a time, and the game waits where it needs such a file at once.
#include <filesystem>

namespace eng {

class AssetArrivals {
public:
    virtual ~AssetArrivals() = default;
    virtual bool Arrived(const std::filesystem::path& file) const = 0;
    // How much of the download that brings the file has come, 0..1 (1 once it is there).
    virtual float Progress(const std::filesystem::path& file) const = 0;
};

}  // namespace eng
