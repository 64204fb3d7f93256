#pragma once

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "Surface.h"

// Writes generated files under the asset folder, each atomically (temporary file, then rename),
// and keeps the list of resource paths for the manifest. Safe to call from several threads.
class AssetWriter {
public:
    explicit AssetWriter(std::filesystem::path root);

    void WritePng(const std::string& resource, const Surface& picture);
    void WriteWav(const std::string& resource, const std::vector<std::uint8_t>& bytes);

    // Removes what an earlier run wrote and this one did not, then writes the manifest and,
    // last of all, the stamp that tells the build the folder is complete.
    void Finish();

    static constexpr const char* MANIFEST = "manifest.txt";
    static constexpr const char* STAMP = ".assetgen.stamp";

private:
    std::filesystem::path Claim(const std::string& resource, const char* extension);
    std::filesystem::path TempFor(const std::filesystem::path& target) const;
    void Commit(const std::filesystem::path& temp, const std::filesystem::path& target) const;
    void RemoveStale() const;
    void WriteText(const std::filesystem::path& target, const std::string& text) const;

    std::filesystem::path root;
    std::filesystem::path temp;
    std::mutex mutex;
    std::set<std::string> written;
};
