/*
 * Opens fonts by pixel size on demand and keeps a limited number of sizes open for each face. The
 * constructor starts SDL_ttf and checks both files; Get reuses or opens a size, and Trim closes
 * the least recently used ones.
 */
#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <fstream>

#include "engine/Log.h"
#include "platform/sdl/PlatformError.h"

namespace sdl {

FontLibrary::FontLibrary(const std::filesystem::path& dir) {
    if (TTF_Init() != 0) throw PlatformError(std::string("cannot start the font renderer: ") + TTF_GetError());
    try {
        regular = Locate(dir / REGULAR_FILE);
        bold = Locate(dir / BOLD_FILE);
    } catch (...) {
        // A constructor that throws never reaches the destructor, so TTF_Init has to be balanced
        // here.
        TTF_Quit();
        throw;
    }
}

FontLibrary::~FontLibrary() {
    // Fonts must close before TTF_Quit, and the members themselves are destroyed only after this
    // body ends.
    regular.sizes.clear();
    bold.sizes.clear();
    TTF_Quit();
}

FontLibrary::Face FontLibrary::Locate(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    // A file's size can be known even when it may not be read, so opening it is tested too.
    if (error || size == 0 || !std::ifstream(file, std::ios::binary)) {
        throw PlatformError("font not found: " + file.string() + " (install the Debian package fonts-nanum)");
    }
    return {file, {}};
}

TTF_Font* FontLibrary::Get(int pixelSize, bool wantBold) {
    Face& face = wantBold ? bold : regular;
    // Both faces share this counter, which serves as a clock: a higher lastUse means a more recent
    // request.
    ++uses;
    if (auto it = face.sizes.find(pixelSize); it != face.sizes.end()) {
        it->second.lastUse = uses;
        return it->second.font.get();
    }
    FontPtr font(TTF_OpenFont(face.file.string().c_str(), pixelSize));
    if (!font) {
        eng::Log::Error("font size " + std::to_string(pixelSize) + " unavailable: " + TTF_GetError());
        return nullptr;
    }
    TTF_Font* raw = font.get();
    face.sizes[pixelSize] = {std::move(font), uses};
    // The new font has the highest lastUse, so older sizes are closed first. A later Get may close
    // this one, so the returned pointer should not be kept.
    Trim(face);
    return raw;
}

void FontLibrary::Trim(Face& face) {
    while (face.sizes.size() > MAX_OPEN_SIZES) {
        auto oldest = std::min_element(face.sizes.begin(), face.sizes.end(), [](const auto& a, const auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        face.sizes.erase(oldest);
    }
}

}  // namespace sdl
