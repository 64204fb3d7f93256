#pragma once
// The game's two faces (NanumGothic regular and bold, Latin and Hangul in one font), opened from
// their files at each pixel size a text asks for: FreeType reads only the tables and glyphs it
// needs, where reading the two 4.6 MB files up front cost the start-up 5 to 15 ms.
#include <cstdint>
#include <filesystem>
#include <map>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class FontLibrary {
public:
    static constexpr const char* DEFAULT_DIR = "/usr/share/fonts/truetype/nanum";
    static constexpr const char* REGULAR_FILE = "NanumGothic.ttf";
    static constexpr const char* BOLD_FILE = "NanumGothicBold.ttf";

    // Throws PlatformError naming the Debian package when a face is missing.
    explicit FontLibrary(const std::filesystem::path& dir = DEFAULT_DIR);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at this size (pixels per em); null only if FreeType refuses the size.
    TTF_Font* Get(int pixelSize, bool bold);

private:
    static constexpr std::size_t MAX_OPEN_SIZES = 32;  // per face; scale animations ask for many
    struct Opened {
        FontPtr font;
        std::uint64_t lastUse = 0;
    };
    struct Face {
        std::filesystem::path file;
        std::map<int, Opened> sizes;
    };
    static Face Locate(const std::filesystem::path& file);  // throws when the file is missing or empty
    void Trim(Face& face);

    Face regular;
    Face bold;
    std::uint64_t uses = 0;
};

}  // namespace sdl
