#pragma once

#include <functional>
#include <string>

#include "Surface.h"
#include "Svg.h"

// One picture the game loads: where it goes and how to paint it. Painting is deferred so that
// the catalogue can be listed (and checked) without rendering anything.
struct PictureRecipe {
    std::string path;  // resource path, no extension
    int width = 0;     // pixels
    int height = 0;
    std::function<Surface()> paint;
    // Only pictures that programs other than the game read (the desktop's icon) need PNG.
    bool png = false;

    // The usual kind: an SVG drawn in pixel units of the picture.
    static PictureRecipe Vector(std::string path, int width, int height, std::function<void(Svg&)> draw);
    // Designed at designWidth x designHeight and made at the size the screen shows it, so the game
    // copies it unscaled.
    static PictureRecipe Stretched(std::string path, int width, int height, double designWidth, double designHeight,
                                   std::function<void(Svg&)> draw);
};
