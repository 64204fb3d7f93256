#pragma once
// Reads the generated art's QOI files straight into the renderers' own pixel order. SDL_image's
// reader gives RGBA, which then had to be copied once more into ARGB for every picture: the
// first frame's two dozen pictures spent a third of their decoding on that copy.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class QoiDecoder {
public:
    // Larger pictures are refused rather than allocated: no art of the game comes near.
    static constexpr std::uint32_t MAX_SIDE = 16384;

    // An ARGB8888 surface, or null with the reason in error.
    static SurfacePtr Decode(std::span<const std::uint8_t> bytes, std::string& error);
    static SurfacePtr DecodeFile(const std::filesystem::path& file, std::string& error);
};

}  // namespace sdl
