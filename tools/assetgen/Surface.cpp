/*
 * Wraps SDL surfaces for drawing, blending, shrinking and saving. The constructor brings each
 * surface to one four-byte RGBA layout, and the pixel loops in Blit and Thumbnail rely on that
 * when they step by 4 and read alpha at index 3. SDL failures are thrown as exceptions.
 */
#include "Surface.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace {

constexpr Uint32 FORMAT = SDL_PIXELFORMAT_RGBA32;

}  // namespace

Surface::Surface(SDL_Surface* raw) {
    if (raw == nullptr) {
        throw std::runtime_error(std::string("no surface: ") + SDL_GetError());
    }
    if (raw->format->format != FORMAT) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, FORMAT, 0);
        // The source is freed before the result is checked, so a failed conversion doesn't leak
        // it.
        SDL_FreeSurface(raw);
        if (converted == nullptr) {
            throw std::runtime_error(std::string("cannot convert surface: ") + SDL_GetError());
        }
        raw = converted;
    }
    surface.reset(raw);
}

Surface Surface::Blank(int width, int height) {
    SDL_Surface* raw = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, FORMAT);
    // A null surface is passed on to the constructor, which throws.
    if (raw != nullptr) {
        SDL_FillRect(raw, nullptr, 0);
    }
    return Surface(raw);
}

void Surface::Blit(const Surface& src, int x, int y) {
    // SDL's own blend darkens soft edges over transparent pixels; this is the straight-alpha "over".
    for (int sy = std::max(0, -y); sy < src.Height() && y + sy < Height(); ++sy) {
        // Rows are found by pitch, not width * 4, because SDL may pad them.
        const auto* s = static_cast<const Uint8*>(src.Get()->pixels) + sy * src.Get()->pitch;
        auto* d = static_cast<Uint8*>(surface->pixels) + (y + sy) * surface->pitch;
        for (int sx = std::max(0, -x); sx < src.Width() && x + sx < Width(); ++sx) {
            const Uint8* p = s + sx * 4;
            Uint8* q = d + (x + sx) * 4;
            const double sa = p[3] / 255.0;
            const double da = q[3] / 255.0;
            const double oa = sa + da * (1 - sa);
            // Both pixels are fully transparent; skipping them avoids dividing by zero.
            if (oa <= 0) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                q[c] = Uint8(std::lround((p[c] * sa + q[c] * da * (1 - sa)) / oa));
            }
            q[3] = Uint8(std::lround(oa * 255));
        }
    }
}

// Overwrites the pixels, alpha included, without blending.
void Surface::FillRect(int x, int y, int w, int h, SDL_Color c) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(surface.get(), &r, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
}

Surface Surface::Thumbnail(int maxWidth, int maxHeight) const {
    // The 1.0 prevents enlargement. A 200 x 100 picture in a 50 x 50 box gets scale 0.25 and
    // becomes 50 x 25.
    const double scale = std::min({1.0, double(maxWidth) / Width(), double(maxHeight) / Height()});
    const int w = std::max(1, int(std::lround(Width() * scale)));
    const int h = std::max(1, int(std::lround(Height() * scale)));
    Surface out = Blank(w, h);
    const auto* src = static_cast<const Uint8*>(surface->pixels);
    auto* dst = static_cast<Uint8*>(out.Get()->pixels);
    for (int ty = 0; ty < h; ++ty) {
        // Integer bounds cover the source without gaps or overlap: 10 rows reduced to 4 are split
        // at 0, 2, 5, 7 and 10.
        const int y0 = ty * Height() / h;
        const int y1 = std::max(y0 + 1, (ty + 1) * Height() / h);
        for (int tx = 0; tx < w; ++tx) {
            const int x0 = tx * Width() / w;
            const int x1 = std::max(x0 + 1, (tx + 1) * Width() / w);
            // Weight colour by alpha so transparent pixels do not darken the edges.
            double r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y) {
                const Uint8* p = src + y * surface->pitch + x0 * 4;
                for (int x = x0; x < x1; ++x, p += 4) {
                    r += p[0] * p[3];
                    g += p[1] * p[3];
                    b += p[2] * p[3];
                    a += p[3];
                }
            }
            Uint8* q = dst + ty * out.Get()->pitch + tx * 4;
            const double n = double(x1 - x0) * (y1 - y0);
            // Colour is divided by summed alpha, but alpha by the pixel count: an opaque white
            // pixel averaged with a transparent one stays 255 white with alpha 127.
            q[0] = a > 0 ? Uint8(r / a) : 0;
            q[1] = a > 0 ? Uint8(g / a) : 0;
            q[2] = a > 0 ? Uint8(b / a) : 0;
            q[3] = Uint8(a / n);
        }
    }
    return out;
}

void Surface::SavePng(const std::string& file) const {
    if (IMG_SavePNG(surface.get(), file.c_str()) != 0) {
        throw std::runtime_error("cannot write " + file + ": " + IMG_GetError());
    }
}
