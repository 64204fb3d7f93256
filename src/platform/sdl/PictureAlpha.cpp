/*
 * Decides from the pixel format alone where it can, and otherwise scans the alpha of each pixel
 * until one is not full. Failures to convert or lock answer false, so the picture is blended,
 * which is slower but still draws correctly.
 */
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

}  // namespace sdl
