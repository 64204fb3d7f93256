/*
 * Puts generated pictures and sounds under one root folder, where each resource's file appears
 * under its own name only by a rename. Every write claims its resource in a shared map, fills a
 * file in a temporary folder and moves it into place. The mutex guards that map rather than the
 * writing, so threads can write different files side by side. Finish belongs after the last write:
 * it turns the map into the manifest and deletes the temporary folder.
 */
#include "AssetWriter.h"

#include <fstream>
#include <set>
#include <stdexcept>

#include "QoiFile.h"

namespace fs = std::filesystem;

// temp is built from the member root because rootDir has already been moved from, so root must
// stay declared first.
AssetWriter::AssetWriter(fs::path rootDir) : root(std::move(rootDir)), temp(root / ".assetgen-tmp") {
    fs::create_directories(root);
    // A run that was cut short leaves its half-written files here, never in place.
    fs::remove_all(temp);
    fs::create_directories(temp);
    // With the old stamp gone before any write, a run that breaks off leaves a folder without one.
    fs::remove(root / STAMP);
}

fs::path AssetWriter::Claim(const std::string& resource, const char* extension) {
    std::lock_guard lock(mutex);
    // The key has no extension, so one resource written as both .png and .wav is a clash too.
    const auto [entry, fresh] = written.try_emplace(resource, resource + extension);
    if (!fresh) {
        throw std::logic_error("resource " + resource + " would be written twice");
    }
    return root / entry->second;
}

fs::path AssetWriter::TempFor(const fs::path& target) const {
    std::string name = fs::relative(target, root).generic_string();
    for (char& c : name) {
        if (c == '/') {
            c = '#';
        }
    }
    // Flat names such as Sound#Rub#A.wav need no folders inside temp.
    return temp / name;
}

void AssetWriter::Commit(const fs::path& from, const fs::path& target) const {
    fs::create_directories(target.parent_path());
    fs::rename(from, target);
}

void AssetWriter::WritePicture(const std::string& resource, const Surface& picture, PictureFormat format) {
    if (format == PictureFormat::Png) {
        const fs::path target = Claim(resource, ".png");
        const fs::path partial = TempFor(target);
        picture.SavePng(partial.string());
        Commit(partial, target);
        return;
    }
    WriteBytes(Claim(resource, ".qoi"), QoiFile::Encode(picture));
}

void AssetWriter::WriteWav(const std::string& resource, const std::vector<std::uint8_t>& bytes) {
    WriteBytes(Claim(resource, ".wav"), bytes);
}

void AssetWriter::WriteOgg(const std::string& resource, const std::vector<std::uint8_t>& bytes) {
    WriteBytes(Claim(resource, ".ogg"), bytes);
}

void AssetWriter::WriteBytes(const fs::path& target, const std::vector<std::uint8_t>& bytes) const {
    const fs::path partial = TempFor(target);
    {
        // The block closes the stream before Commit renames the file.
        std::ofstream out(partial, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw std::runtime_error("cannot write " + partial.string());
        }
    }
    Commit(partial, target);
}

void AssetWriter::RemoveStale() const {
    std::set<std::string> current;
    for (const auto& [resource, file] : written) {
        current.insert(file);
    }
    std::ifstream old(root / MANIFEST);
    std::string line;
    while (std::getline(old, line)) {
        if (line.empty()) {
            continue;
        }
        // Only files this generator made: the data tables share the folder. Older manifests named
        // resources without their extension, when every picture was a PNG.
        std::vector<std::string> files{line};
        if (!fs::path(line).has_extension()) {
            files = {line + ".png", line + ".wav"};
        }
        for (const std::string& file : files) {
            // Names are compared with their extension, so a picture that changed from .png to .qoi
            // loses its old file.
            if (current.count(file) == 0) {
                fs::remove(root / file);
            }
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
    // Reads the old manifest, so it must run before the new one replaces it.
    RemoveStale();
    std::string manifest;
    // Sorted again by file name: the map puts a before a-b, but a-b.png comes before a.png.
    std::set<std::string> files;
    for (const auto& [resource, file] : written) {
        files.insert(file);
    }
    for (const std::string& file : files) {
        manifest += file + "\n";
    }
    WriteText(root / MANIFEST, manifest);
    fs::remove_all(temp);
    std::ofstream(root / STAMP) << written.size() << " files\n";
}
