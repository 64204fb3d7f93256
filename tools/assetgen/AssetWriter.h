#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Surface.h"

// Writes generated files under the asset folder, each atomically (temporary file, then rename),
// and keeps the list of files for the manifest, from which the game builds its catalogue without
// walking the folder. Safe to call from several threads.
class AssetWriter {
public:
    enum class PictureFormat {
        Qoi,  // what the game reads fastest
        Png,  // for programs other than the game (the desktop's icon)
    };

    explicit AssetWriter(std::filesystem::path root);

    void WritePicture(const std::string& resource, const Surface& picture, PictureFormat format);
    void WriteWav(const std::string& resource, const std::vector<std::uint8_t>& bytes);
    void WriteOgg(const std::string& resource, const std::vector<std::uint8_t>& bytes);

    // Removes what an earlier run wrote and this one did not, then writes the manifest (one file
    // a line, relative to the folder, sorted) and, last of all, the stamp that tells the build the
    // folder is complete.
    void Finish();

    static constexpr const char* MANIFEST = "manifest.txt";
    static constexpr const char* STAMP = ".assetgen.stamp";

private:
    std::filesystem::path Claim(const std::string& resource, const char* extension);
    void WriteBytes(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes) const;
    std::filesystem::path TempFor(const std::filesystem::path& target) const;
    void Commit(const std::filesystem::path& temp, const std::filesystem::path& target) const;
    void RemoveStale() const;
    void WriteText(const std::filesystem::path& target, const std::string& text) const;

    std::filesystem::path root;
    std::filesystem::path temp;
    std::mutex mutex;
    std::map<std::string, std::string> written;  // resource path -> its file, relative to the root
};
