#pragma once

#include <cstdint>
#include <vector>

#include "Surface.h"

// The generated art's file format: lossless like PNG, but a picture decodes five to fifteen times
// faster, which is what a first frame or a level change waits for. SDL_image reads it.
class QoiFile {
public:
    // Four channels, straight alpha, sRGB colour with linear alpha.
    static std::vector<std::uint8_t> Encode(const Surface& picture);
};
