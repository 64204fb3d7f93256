// The generated art's format, checked against SDL_image's own reader: what the game decodes must
// be exactly what the generator painted, whichever of the format's codes each pixel took.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "QoiFile.h"

namespace {

using Paint = std::function<SDL_Color(int x, int y)>;

Surface Painted(int width, int height, const Paint& paint) {
    Surface picture = Surface::Blank(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(picture.Get()->pixels) + y * picture.Get()->pitch;
        for (int x = 0; x < width; ++x) {
            const SDL_Color c = paint(x, y);
            const Uint8 px[4] = {c.r, c.g, c.b, c.a};
            std::memcpy(row + x * 4, px, 4);
        }
    }
    return picture;
}

Surface Decoded(const std::vector<std::uint8_t>& bytes) {
    SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    EXPECT_TRUE(IMG_isQOI(in));
    return Surface(IMG_Load_RW(in, 1));  // converted to the generator's byte order
}

bool SamePixels(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y) {
        const auto* ra = static_cast<const Uint8*>(a.Get()->pixels) + y * a.Get()->pitch;
        const auto* rb = static_cast<const Uint8*>(b.Get()->pixels) + y * b.Get()->pitch;
        if (std::memcmp(ra, rb, static_cast<std::size_t>(a.Width()) * 4) != 0) return false;
    }
    return true;
}

Uint8 Byte(int v) { return static_cast<Uint8>(v & 0xFF); }

TEST(QoiFile, SdlImageReadsBackExactlyWhatWasPainted) {
    std::mt19937 random(7);
    const struct {
        const char* name;
        int width, height;
        Paint paint;
    } cases[] = {
        // Runs longer than one code can carry, across row ends, and a picture that is one run.
        {"one colour", 130, 3,
         [](int, int) {
             return SDL_Color{0, 0, 0, 255};
         }},
        {"transparent", 70, 70,
         [](int, int) {
             return SDL_Color{0, 0, 0, 0};
         }},
        // Small steps, medium steps within the luma range and steps that wrap past 255.
        {"soft gradient", 64, 64,
         [](int x, int y) {
             return SDL_Color{Byte(x), Byte(x + y), Byte(y), 255};
         }},
        {"luma steps", 64, 8,
         [](int x, int y) {
             return SDL_Color{Byte(x * 20 + y), Byte(x * 25), Byte(x * 30 - y), 255};
         }},
        {"wrapping", 300, 2,
         [](int x, int) {
             return SDL_Color{Byte(x * 3), Byte(255 - x), Byte(x * 7), 255};
         }},
        // A few colours taken again and again, as outlines and flat fills are.
        {"palette", 50, 50,
         [](int x, int y) {
             const SDL_Color palette[] = {{255, 0, 0, 255}, {0, 255, 0, 128}, {10, 20, 30, 255}, {200, 200, 255, 0}};
             return palette[(x * 7 + y * 3) % 4];
         }},
        // Soft edges: alpha changing pixel by pixel, colour with it.
        {"alpha ramp", 40, 40,
         [](int x, int y) {
             return SDL_Color{Byte(x * 6), 100, Byte(y * 6), Byte(x * y)};
         }},
        {"noise", 97, 61,
         [&random](int, int) {
             const auto v = random();
             return SDL_Color{Byte(v), Byte(v >> 8), Byte(v >> 16), Byte(v >> 24)};
         }},
        {"single pixel", 1, 1,
         [](int, int) {
             return SDL_Color{1, 2, 3, 4};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Surface painted = Painted(c.width, c.height, c.paint);
        const std::vector<std::uint8_t> bytes = QoiFile::Encode(painted);
        const Surface read = Decoded(bytes);
        ASSERT_TRUE(read) << IMG_GetError();
        EXPECT_TRUE(SamePixels(painted, read));
    }
}

// A flat picture is a handful of bytes: the run codes are used, not one code per pixel.
TEST(QoiFile, FlatAreasCostAlmostNothing) {
    const Surface flat = Painted(256, 256, [](int, int) { return SDL_Color{40, 80, 120, 255}; });
    EXPECT_LT(QoiFile::Encode(flat).size(), 256u * 256u / 50u);
}

}  // namespace
