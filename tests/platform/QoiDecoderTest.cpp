/*
 * Holds the QOI decoder to two promises: sound files give the same pixels as SDL_image, and
 * damaged input gives a null surface together with an error text. The sound files are generated
 * art under the asset directory, so the tests that read them skip when it has not been built.
 * Damaged input is made in memory, partly from a real file cut short and partly from headers built
 * by hand.
 */
#include "platform/sdl/QoiDecoder.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const std::filesystem::path ASSETS = ICERUB_TEST_ASSET_DIR;

// A file that cannot be opened yields an empty vector, not a failure, so the caller checks that it
// exists first.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every kind of the game's art reads exactly as SDL_image reads it, in ARGB.
TEST(QoiDecoderTest, GeneratedArtReadsAsSdlImageReadsIt) {
    for (const char* path : {"Foreground/0.qoi", "Prefabs/0/0.qoi", "Effect/Coin/0.qoi", "UI/White.qoi",
                             "Scenery/Sky.qoi", "Effect/FeverOverlay.qoi", "Cloud/3/2.qoi"}) {
        const std::filesystem::path file = ASSETS / path;
        // GTEST_SKIP returns from the whole test, so the first missing picture also leaves the
        // remaining paths unchecked.
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "generated assets are missing: build the game first";
        std::string error;
        const sdl::SurfacePtr ours = sdl::QoiDecoder::DecodeFile(file, error);
        ASSERT_TRUE(ours) << path << ": " << error;
        const sdl::SurfacePtr loaded(IMG_Load(file.string().c_str()));
        ASSERT_TRUE(loaded) << path;
        // SDL_image chooses its own pixel format per file; the bytes can be compared only after
        // both sides are ARGB8888.
        const sdl::SurfacePtr theirs(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        ASSERT_EQ(ours->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
        ASSERT_EQ(ours->w, theirs->w) << path;
        ASSERT_EQ(ours->h, theirs->h) << path;
        int rowsDiffering = 0;
        for (int y = 0; y < ours->h; ++y) {
            // Rows are compared apart because the two pitches may differ, and only w * 4 bytes of
            // each so that padding does not count. Summing the rows gives one failure per picture
            // instead of one per row.
            rowsDiffering += std::memcmp(static_cast<const Uint8*>(ours->pixels) + y * ours->pitch,
                                         static_cast<const Uint8*>(theirs->pixels) + y * theirs->pitch,
                                         static_cast<std::size_t>(ours->w) * 4) != 0;
        }
        EXPECT_EQ(rowsDiffering, 0) << path;
    }
}

TEST(QoiDecoderTest, DamagedFilesAreRefusedWithAReason) {
    const std::filesystem::path file = ASSETS / "Foreground/0.qoi";
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "generated assets are missing: build the game first";
    const std::vector<std::uint8_t> good = Bytes(file);
    // Builds a complete 14-byte QOI header with big-endian sizes: a width of 100000 becomes 00 01
    // 86 A0. Four channels and colour space 0 follow, so that only the sizes or the missing pixel
    // data can be at fault.
    const auto header = [](std::uint32_t w, std::uint32_t h) {
        std::vector<std::uint8_t> b = {'q', 'o', 'i', 'f'};
        for (std::uint32_t v : {w, h}) {
            for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(v >> shift));
        }
        b.push_back(4);
        b.push_back(0);
        return b;
    };
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"a PNG", {0x89, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no pixels", header(0, 10)},
        {"too large to allocate", header(100000, 100000)},
        {"cut in the middle", std::vector<std::uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"cut inside a colour",
         [&] {
             auto b = header(4, 1);
             // 0xFF announces a pixel with four channel bytes, but the data ends after two of
             // them.
             b.insert(b.end(), {0xFF, 1, 2});
             return b;
         }()},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(sdl::QoiDecoder::Decode(c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    std::string error;
    EXPECT_FALSE(sdl::QoiDecoder::DecodeFile(ASSETS / "no such picture.qoi", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
