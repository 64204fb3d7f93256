#include "platform/sdl/PictureAlpha.h"

#include <algorithm>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

bool PictureAlpha::IsOpaque(SDL_Surface& picture) {
    const SDL_PixelFormat& format = *picture.format;
    const bool keyed = SDL_HasColorKey(&picture) == SDL_TRUE;
    if (!keyed && !SDL_ISPIXELFORMAT_ALPHA(format.format) && !format.palette) return true;
    if (!keyed && format.BytesPerPixel == 4 && format.Amask != 0) return EveryAlphaFull(picture);
    // Palettes (whose entries may carry alpha) and colour keys: the converted copy says it as alpha.
    const SurfacePtr argb(SDL_ConvertSurfaceFormat(&picture, SDL_PIXELFORMAT_ARGB8888, 0));
    return argb && EveryAlphaFull(*argb);
}

bool PictureAlpha::EveryAlphaFull(SDL_Surface& picture) {
    if (SDL_LockSurface(&picture) != 0) return false;
    const Uint32 mask = picture.format->Amask;
    bool opaque = true;
    for (int y = 0; y < picture.h && opaque; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) + y * picture.pitch);
        // With a mask of 0xFF000000, a pixel of alpha 254 fails the test and ends the scan.
        opaque = std::all_of(row, row + picture.w, [mask](Uint32 p) { return (p & mask) == mask; });
    }
    SDL_UnlockSurface(&picture);
    return opaque;
}

SDL_Rect PictureAlpha::ClearMiddle(SDL_Surface& picture) {
    const SDL_PixelFormat& format = *picture.format;
    if (format.BytesPerPixel != 4 || format.Amask == 0 || SDL_HasColorKey(&picture) == SDL_TRUE) return {};
    if (SDL_LockSurface(&picture) != 0) return {};
    const auto clear = [&picture, mask = format.Amask](int x, int y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture.pixels) + y * picture.pitch);
        return (row[x] & mask) == 0;
    };
    // The see-through runs through the middle across and down bound the candidate, which must be
    // clear throughout: a ring's inside qualifies, a shape with something in its middle does not.
    const int cx = picture.w / 2;
    const int cy = picture.h / 2;
    SDL_Rect hole{};
    if (picture.w > 0 && picture.h > 0 && clear(cx, cy)) {
        int x0 = cx;
        int x1 = cx + 1;
        int y0 = cy;
        int y1 = cy + 1;
        while (x0 > 0 && clear(x0 - 1, cy)) --x0;
        while (x1 < picture.w && clear(x1, cy)) ++x1;
        while (y0 > 0 && clear(cx, y0 - 1)) --y0;
        while (y1 < picture.h && clear(cx, y1)) ++y1;
        bool all = true;
        for (int y = y0; y < y1 && all; ++y) {
            for (int x = x0; x < x1 && all; ++x) all = clear(x, y);
        }
        if (all) hole = {x0, y0, x1 - x0, y1 - y0};
    }
    SDL_UnlockSurface(&picture);
    return hole;
}

}  // namespace sdl
