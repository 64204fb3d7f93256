#pragma once

#include <string>

#include "Surface.h"

// Turns SVG text into pixels with SDL_image's built-in rasterizer.
class SvgRasterizer {
public:
    static Surface Rasterize(const std::string& svg, int width, int height);
};
