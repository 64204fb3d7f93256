#include "AssetWriter.h"

#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

AssetWriter::AssetWriter(fs::path rootDir) : root(std::move(rootDir)), temp(root / ".assetgen-tmp") {
    fs::create_directories(root);
    // A run that was cut short leaves its half-written files here, never in place.
    fs::remove_all(temp);
    fs::create_directories(temp);
    fs::remove(root / STAMP);
}

fs::path AssetWriter::Claim(const std::string& resource, const char* extension) {
    std::lock_guard lock(mutex);
    if (!written.insert(resource).second) {
        throw std::logic_error("resource " + resource + " would be written twice");
    }
    return root / (resource + extension);
}

fs::path AssetWriter::TempFor(const fs::path& target) const {
    std::string name = fs::relative(target, root).generic_string();
    for (char& c : name) {
        if (c == '/') {
            c = '#';
        }
    }
    return temp / name;
}

void AssetWriter::Commit(const fs::path& from, const fs::path& target) const {
    fs::create_directories(target.parent_path());
    fs::rename(from, target);
}

void AssetWriter::WritePng(const std::string& resource, const Surface& picture) {
    const fs::path target = Claim(resource, ".png");
    const fs::path partial = TempFor(target);
    picture.SavePng(partial.string());
    Commit(partial, target);
}

void AssetWriter::WriteWav(const std::string& resource, const std::vector<std::uint8_t>& bytes) {
    const fs::path target = Claim(resource, ".wav");
    const fs::path partial = TempFor(target);
    {
        std::ofstream out(partial, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    Commit(partial, target);
}

void AssetWriter::RemoveStale() const {
    std::ifstream old(root / MANIFEST);
    std::string line;
    while (std::getline(old, line)) {
        if (line.empty() || written.count(line) != 0) {
            continue;
        }
        // Only files this generator made: the data tables share the folder.
        for (const char* extension : {".png", ".wav"}) {
            fs::remove(root / (line + extension));
        }
    }
}

void AssetWriter::WriteText(const fs::path& target, const std::string& text) const {
    const fs::path partial = TempFor(target);
    {
        std::ofstream out(partial, std::ios::binary);
        out << text;
        if (!out) {
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    Commit(partial, target);
}

void AssetWriter::Finish() {
    std::lock_guard lock(mutex);
    RemoveStale();
    std::string manifest;
    for (const std::string& path : written) {
        manifest += path + "\n";
    }
    WriteText(root / MANIFEST, manifest);
    fs::remove_all(temp);
    std::ofstream(root / STAMP) << written.size() << " files\n";
}
