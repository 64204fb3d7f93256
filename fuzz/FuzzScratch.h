#pragma once
// What every fuzz target shares: a quiet log, the input as text, and a scratch folder of this
// process for targets that must go through a file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/Log.h"

class FuzzScratch {
public:
    // The log would print every rejected input; errors still reach the ring, unseen.
    static void Quiet() {
        static const bool once = [] {
            eng::Log::SetEcho(false);
            eng::Log::SetVerbose(false);
            return true;
        }();
        (void)once;
        eng::Log::ClearRecent();
    }

    static std::string_view Text(const std::uint8_t* data, std::size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }

    // An emptied folder of this process, the same one for every input.
    static std::filesystem::path Folder() {
        static const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("icerub-fuzz-" + std::to_string(::getpid()));
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::create_directories(folder);
        return folder;
    }

    static void Write(const std::filesystem::path& file, std::string_view bytes) {
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};
