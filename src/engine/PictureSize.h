#pragma once
// The pixel size of a catalogued picture, read from its file header (PNG or QOI) without decoding
// it, and remembered per sprite. For layouts that follow a picture's own size.
#include <optional>

#include "engine/Vector.h"

namespace eng {

struct Sprite;

class PictureSize {
public:
    // None for a sprite made in memory, a missing file or a format it does not know.
    static std::optional<Vec2> Of(const Sprite& sprite);
};

}  // namespace eng
