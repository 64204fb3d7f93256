#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <fstream>

#include "engine/Log.h"
#include "platform/sdl/PlatformError.h"

namespace sdl {

FontLibrary::FontLibrary(const std::filesystem::path& dir) {
    if (TTF_Init() != 0) throw PlatformError(std::string("cannot start the font renderer: ") + TTF_GetError());
    try {
        Load(regular, dir / REGULAR_FILE);
        Load(bold, dir / BOLD_FILE);
    } catch (...) {
        TTF_Quit();
        throw;
    }
}

FontLibrary::~FontLibrary() {
    regular.sizes.clear();
    bold.sizes.clear();
    TTF_Quit();
}

void FontLibrary::Load(Face& face, const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (!error && in) {
        face.bytes.resize(size);
        if (!in.read(reinterpret_cast<char*>(face.bytes.data()), static_cast<std::streamsize>(size))) face.bytes.clear();
    }
    if (face.bytes.empty()) {
        throw PlatformError("font not found: " + file.string() + " (install the Debian package fonts-nanum)");
    }
}

TTF_Font* FontLibrary::Get(int pixelSize, bool wantBold) {
    Face& face = wantBold ? bold : regular;
    ++uses;
    if (auto it = face.sizes.find(pixelSize); it != face.sizes.end()) {
        it->second.lastUse = uses;
        return it->second.font.get();
    }
    SDL_RWops* rw = SDL_RWFromConstMem(face.bytes.data(), static_cast<int>(face.bytes.size()));
    FontPtr font(TTF_OpenFontRW(rw, 1, pixelSize));
    if (!font) {
        eng::Log::Error("font size " + std::to_string(pixelSize) + " unavailable: " + TTF_GetError());
        return nullptr;
    }
    TTF_Font* raw = font.get();
    face.sizes[pixelSize] = {std::move(font), uses};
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
