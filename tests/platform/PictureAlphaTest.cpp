// Which decoded pictures may replace what lies beneath them instead of blending with it.
#include "platform/sdl/PictureAlpha.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/sdl/SdlHandles.h"

namespace {

// Pictures of 64 pixels are enough here: the cases need one odd pixel and a known last position,
// not a realistic size.
constexpr int SIDE = 8;

// The colour is mapped through the surface's own format, so the same r, g, b, a give the same
// picture in ARGB and ABGR order. In a format without an alpha channel, such as RGB888, the a
// value is dropped.
sdl::SurfacePtr Filled(Uint32 format, Uint32 r, Uint32 g, Uint32 b, Uint32 a = 255) {
    sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, format));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    return s;
}

// The bottom-right pixel: a scan that stops early or skips the padding of a row misses it.
void SetLastPixel(SDL_Surface& s, Uint32 argb) {
    // The value is written as it stands, so it must already be in the surface's pixel format
    // whatever the parameter is called: callers pass the result of SDL_MapRGBA, or a bare palette
    // index for an 8-bit surface.
    const SDL_Rect last{SIDE - 1, SIDE - 1, 1, 1};
    SDL_FillRect(&s, &last, argb);
}

TEST(PictureAlpha, OnlyPicturesWithNoSeeThroughPixelAreOpaque) {
    const struct {
        const char* what;
        std::function<sdl::SurfacePtr()> make;
        bool opaque;
    } cases[] = {
        {"alpha 255 throughout", [] { return Filled(SDL_PIXELFORMAT_ARGB8888, 10, 20, 30); }, true},
        {"one pixel of alpha 254, the last",
         [] {
             auto s = Filled(SDL_PIXELFORMAT_ABGR8888, 10, 20, 30);
             SetLastPixel(*s, SDL_MapRGBA(s->format, 10, 20, 30, 254));
             return s;
         },
         false},
        {"no alpha channel", [] { return Filled(SDL_PIXELFORMAT_RGB888, 10, 20, 30); }, true},
        {"a colour key that some pixels use",
         [] {
             auto s = Filled(SDL_PIXELFORMAT_RGB888, 10, 20, 30);
             SetLastPixel(*s, SDL_MapRGB(s->format, 255, 0, 255));
             // SDL compares the key with the stored pixel value, so key and pixel must come from
             // the same SDL_MapRGB call on the same format. Without the key this picture would
             // count as opaque, as the case above it does.
             SDL_SetColorKey(s.get(), SDL_TRUE, SDL_MapRGB(s->format, 255, 0, 255));
             return s;
         },
         false},
        {"a palette entry that is see-through",
         [] {
             sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 8, SDL_PIXELFORMAT_INDEX8));
             // An indexed surface stores entry numbers, not colours. Entry 0 is solid and fills
             // the picture; entry 1 has alpha 0 and is used by the last pixel alone, so the answer
             // depends on looking pixels up in the palette.
             const SDL_Color colours[2] = {{10, 20, 30, 255}, {0, 0, 0, 0}};
             SDL_SetPaletteColors(s->format->palette, colours, 0, 2);
             SDL_FillRect(s.get(), nullptr, 0);
             SetLastPixel(*s, 1);
             return s;
         },
         false},
    };
    for (const auto& c : cases) {
        const sdl::SurfacePtr picture = c.make();
        ASSERT_NE(picture, nullptr) << c.what << ": " << SDL_GetError();
        EXPECT_EQ(sdl::PictureAlpha::IsOpaque(*picture), c.opaque) << c.what;
    }
}

// A frame's clear middle may be skipped by copies only if every pixel of it is see-through.
TEST(PictureAlpha, ClearMiddleIsTheSeeThroughRectangleAroundTheCentreOrNothing) {
    constexpr int W = 40;
    constexpr int H = 30;
    const auto frame = [](Uint32 format) {
        sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format));
        SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        // The clear part covers x 6 to 33 and y 4 to 23, leaving borders of 6 pixels left, right
        // and below but 4 above. The unequal borders catch a result that assumes symmetry.
        const SDL_Rect middle{6, 4, 28, 20};
        SDL_FillRect(s.get(), &middle, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        return s;
    };
    const auto dotAt = [&frame](int x, int y) {
        auto s = frame(SDL_PIXELFORMAT_ABGR8888);
        const SDL_Rect dot{x, y, 1, 1};
        // SDL_FillRect overwrites without blending, so the dot keeps alpha 1, the faintest value
        // that is not fully see-through.
        SDL_FillRect(s.get(), &dot, SDL_MapRGBA(s->format, 1, 1, 1, 1));
        return s;
    };
    const struct {
        const char* what;
        std::function<sdl::SurfacePtr()> make;
        SDL_Rect middle;
    } cases[] = {
        {"a frame", [&] { return frame(SDL_PIXELFORMAT_ARGB8888); }, {6, 4, 28, 20}},
        {"a frame, other byte order", [&] { return frame(SDL_PIXELFORMAT_ABGR8888); }, {6, 4, 28, 20}},
        {"the centre shows", [&] { return dotAt(W / 2, H / 2); }, {}},
        // Off both the centre's row and its column: only the scan of the whole rectangle sees it.
        {"a faint dot in a corner of the middle", [&] { return dotAt(7, 5); }, {}},
        {"no alpha channel", [] { return Filled(SDL_PIXELFORMAT_RGB888, 0, 0, 0); }, {}},
    };
    for (const auto& c : cases) {
        const sdl::SurfacePtr s = c.make();
        const SDL_Rect got = sdl::PictureAlpha::ClearMiddle(*s);
        // SDL_Rect has no equality operator, so the fields are compared one by one. An empty
        // initialiser in the table means 0,0 0x0, the answer for no clear middle.
        EXPECT_TRUE(got.x == c.middle.x && got.y == c.middle.y && got.w == c.middle.w && got.h == c.middle.h)
            << c.what << ": got " << got.x << "," << got.y << " " << got.w << "x" << got.h;
    }
}

}  // namespace
