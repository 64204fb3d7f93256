#pragma once
// Whether a decoded picture lets anything beneath it show through. One that does not can simply
// replace the pixels it covers instead of blending with them, which a software renderer does in a
// fraction of the time; a full-screen layer (the sea, a curtain) is most of a frame's pixels.
#include <SDL.h>

namespace sdl {

class PictureAlpha {
public:
    // Every pixel fully opaque: no alpha channel and no colour key, or an alpha of 255 throughout.
    // Stops at the first see-through pixel, so most pictures are answered at their first rows.
    static bool IsOpaque(SDL_Surface& picture);

    // A wholly see-through rectangle around the middle (a frame's glow, a vignette) that copies may
    // leave out; empty when the middle pixel shows or the picture is not 32-bit with alpha.
    static SDL_Rect ClearMiddle(SDL_Surface& picture);

private:
    static bool EveryAlphaFull(SDL_Surface& picture);  // 32-bit pixels with an alpha mask
};

}  // namespace sdl
