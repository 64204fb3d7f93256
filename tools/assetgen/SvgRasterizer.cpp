/*
 * Draws SVG text at a requested pixel size through a read-only memory stream, and throws if either
 * step fails.
 */
#include "SvgRasterizer.h"

#include <SDL_image.h>

#include <stdexcept>

Surface SvgRasterizer::Rasterize(const std::string& svg, int width, int height) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (rw == nullptr) {
        throw std::runtime_error(std::string("cannot wrap SVG text: ") + SDL_GetError());
    }
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, width, height);
    // Closed before the null check, so the failing path releases the stream too.
    SDL_RWclose(rw);
    if (raw == nullptr) {
        throw std::runtime_error(std::string("SVG did not rasterize: ") + IMG_GetError());
    }
    return Surface(raw);
}
