/*
 * Wraps a drawing callback in a paint function that fills a new Svg and rasterizes its text, so
 * rendering waits until paint is called.
 */
#include "PictureRecipe.h"

#include "SvgRasterizer.h"

PictureRecipe PictureRecipe::Vector(std::string path, int width, int height, std::function<void(Svg&)> draw) {
    auto paint = [width, height, draw = std::move(draw)] {
        Svg svg(width, height);
        draw(svg);
        return SvgRasterizer::Rasterize(svg.Text(), width, height);
    };
    return {std::move(path), width, height, std::move(paint)};
}

PictureRecipe PictureRecipe::Stretched(std::string path, int width, int height, double designWidth, double designHeight,
                                       std::function<void(Svg&)> draw) {
    auto paint = [=, draw = std::move(draw)] {
        // Drawing stays in design units; StretchedText gets the pixel size, which the rasterizer
        // must share.
        Svg svg(designWidth, designHeight);
        draw(svg);
        return SvgRasterizer::Rasterize(svg.StretchedText(width, height), width, height);
    };
    return {std::move(path), width, height, std::move(paint)};
}
