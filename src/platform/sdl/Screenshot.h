#pragma once
// Pictures of the window for the player (F12): read back from the renderer and written as PNG
// files with names that sort by time.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class Screenshot {
public:
    // The whole window as drawn so far this frame (bars included); call before presenting.
    static SurfacePtr Capture(SDL_Renderer* renderer);
    // A file name in dir that is not taken yet: icerub-YYYYMMDD-HHMMSS.png, then -2, -3, ...
    static std::filesystem::path NextFile(const std::filesystem::path& dir);
    // The picture as PNG bytes, or none when SDL_image cannot encode it.
    static std::optional<std::string> Encode(SDL_Surface& picture);
    // Writes the picture whole or not at all; false (and a log line) when it cannot.
    static bool Save(SDL_Surface& picture, const std::filesystem::path& file);
};

}  // namespace sdl
