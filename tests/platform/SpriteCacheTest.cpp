// The picture cache: its byte budget (what goes when it is full, what never goes, what comes back) and
// the batches that decode its files on worker threads.
#include "platform/sdl/SpriteCache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "FakeArrivals.h"
#include "TempFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/PictureBatch.h"

namespace {

constexpr int SIDE = 8;
// Four bytes for each pixel: 8 * 8 * 4 = 256. The budgets below are multiples of this, so the
// tests can expect exact byte counts.
constexpr std::size_t PICTURE_BYTES = SIDE * SIDE * 4;

// A software renderer draws into a small surface in memory, so textures can be made without a
// window. The renderer is declared after its target and so is destroyed before it. A cache made
// inside a test goes before both.
class Budget : public ::testing::Test {
protected:
    Budget()
        : target(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(target.get())) {
        eng::Log::SetEcho(false);
    }

    // Writes a real PNG and returns a sprite that points at it; nothing is decoded until a cache
    // is asked for it. The name also becomes the file name, so within one test each picture needs
    // its own.
    eng::Sprite Picture(const std::string& name) {
        const auto file = folder.Path() / (name + ".png");
        sdl::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, SIDE, SIDE, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, 0xFF336699);
        EXPECT_EQ(IMG_SavePNG(s.get(), file.string().c_str()), 0);
        return {name, file};
    }

    // One frame that draws these sprites.
    void Frame(sdl::SpriteCache& cache, std::initializer_list<const eng::Sprite*> drawn) {
        for (const eng::Sprite* s : drawn) EXPECT_NE(cache.Get(*s).texture, nullptr) << s->path;
        cache.EndFrame();
    }

    TempFolder folder;
    sdl::SurfacePtr target;
    sdl::RendererPtr renderer;
};

TEST_F(Budget, LeastRecentlyUsedGoesFirstAndIsDecodedAgainWhenNeeded) {
    // 2 * 256 + 128 = 640 bytes: two pictures take 512 and fit, a third would make 768 and does
    // not.
    sdl::SpriteCache cache(renderer.get(), 2 * PICTURE_BYTES + PICTURE_BYTES / 2);  // room for two
    const eng::Sprite a = Picture("a"), b = Picture("b"), c = Picture("c");
    Frame(cache, {&a});
    Frame(cache, {&b});
    // When c is asked for, a is the oldest picture in the cache. It stays because the same frame
    // goes on to draw it, so the choice of what goes has to wait until the frame is complete.
    // Evicting a inside Get(c) would cost a fourth decode.
    Frame(cache, {&c, &a});  // b, drawn longest ago, goes
    EXPECT_EQ(cache.Bytes(), 2 * PICTURE_BYTES);
    EXPECT_EQ(cache.Decodes(), 3u);
    Frame(cache, {&a, &c});
    EXPECT_EQ(cache.Decodes(), 3u) << "what stayed is not decoded again";
    Frame(cache, {&b});
    EXPECT_EQ(cache.Decodes(), 4u) << "what went is decoded again";
    EXPECT_LE(cache.Bytes(), cache.Budget());
}

TEST_F(Budget, WhatAFrameDrawsStaysEvenOverBudgetUntilReleased) {
    sdl::SpriteCache cache(renderer.get(), PICTURE_BYTES);
    const eng::Sprite a = Picture("a"), b = Picture("b"), c = Picture("c");
    Frame(cache, {&a, &b, &c});
    EXPECT_EQ(cache.Bytes(), 3 * PICTURE_BYTES);
    EXPECT_EQ(cache.PeakBytes(), 3 * PICTURE_BYTES);
    Frame(cache, {&a});  // b and c were not drawn: they go
    EXPECT_EQ(cache.Bytes(), PICTURE_BYTES);
    cache.Release(a);
    EXPECT_EQ(cache.Bytes(), 0u);
    Frame(cache, {&a});
    // Three decodes in the first frame, none for the second, and one more for a after its release.
    EXPECT_EQ(cache.Decodes(), 4u);
}

// A new level's pictures take the place of the last level's rather than joining them first: the
// peak stays within the budget when what one frame draws fits in it.
TEST_F(Budget, NewPicturesMakeRoomBeforeTheyAreStored) {
    sdl::SpriteCache cache(renderer.get(), 2 * PICTURE_BYTES);
    const eng::Sprite a = Picture("a"), b = Picture("b"), c = Picture("c"), d = Picture("d"), e = Picture("e");
    // Two decoded side by side, then one decoded alone when it is drawn.
    const std::vector<std::vector<const eng::Sprite*>> levels{{&a, &b}, {&c, &d}, {&e}};
    for (const std::vector<const eng::Sprite*>& shown : levels) {
        cache.Preload(shown);
        for (const eng::Sprite* s : shown) EXPECT_NE(cache.Get(*s).texture, nullptr);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.PeakBytes(), 2 * PICTURE_BYTES);
    EXPECT_EQ(cache.Decodes(), 5u);
}

TEST_F(Budget, BrokenPictureTakesNoBudgetAndIsReportedOnceAcrossEvictions) {
    eng::Log::ClearRecent();
    sdl::SpriteCache cache(renderer.get(), PICTURE_BYTES);
    const eng::Sprite broken{"Broken/Gone", folder.Path() / "gone.png"};
    const eng::Sprite a = Picture("a"), b = Picture("b");
    // Called directly and not through Frame, which expects a texture for what it draws.
    EXPECT_EQ(cache.Get(broken).texture, nullptr);
    cache.EndFrame();
    for (int i = 0; i < 4; ++i) {
        // The budget holds one picture, so b, a, b, a push each other out while the broken sprite
        // is asked for in between. The cache has to remember the failure through these evictions,
        // or the report would be repeated.
        Frame(cache, {i % 2 ? &a : &b});
        EXPECT_EQ(cache.Get(broken).texture, nullptr);
    }
    EXPECT_EQ(cache.Bytes(), PICTURE_BYTES);
    int reports = 0;
    for (const auto& line : eng::Log::Recent()) reports += line.text.find("Broken/Gone") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(eng::Log::Contains("the file is missing")) << "a manifest that names a file not there says so";
}

// A page writes a picture's file only once its pack has come: until then the picture draws as
// nothing, unreported, and the first frame after it came decodes it.
TEST_F(Budget, APictureOnItsWayDrawsAsNothingAndIsDecodedOnceItHasCome) {
    eng::Log::ClearRecent();
    sdl::SpriteCache cache(renderer.get());
    const eng::Sprite later{"Band/Later", folder.Path() / "later.png"};
    FakeArrivals arrivals({"later.png"});
    cache.SetArrivals(&arrivals);
    const eng::Sprite* shown[] = {&later, &later};
    cache.Preload(shown);
    EXPECT_EQ(cache.Get(later).texture, nullptr);
    cache.EndFrame();
    EXPECT_EQ(cache.Decodes(), 0u);
    EXPECT_FALSE(eng::Log::Contains("Band/Later")) << "a picture on its way is no fault";

    const eng::Sprite written = Picture("later");  // the pack comes: its file is written
    arrivals.Arrive();
    EXPECT_NE(cache.Get(later).texture, nullptr);
    EXPECT_EQ(cache.Decodes(), 1u);
}

// Decoded on workers while the thread that draws does something else: each file is handed out
// once, the one that is not there says why, and what the batch never held is not waited for.
TEST_F(Budget, ABatchHandsEachFileOutOnceInTheRenderersPixelOrder) {
    const eng::Sprite a = Picture("a"), b = Picture("b"), c = Picture("c");
    const std::filesystem::path gone = folder.Path() / "gone.qoi";
    sdl::PictureBatch batch({a.file, b.file, gone});
    ASSERT_EQ(batch.Size(), 3u);

    std::optional<sdl::PictureBatch::Decoded> taken = batch.Take(b.file);
    // Two outcomes are kept apart: an empty optional means the batch has nothing to hand out for
    // that file, while a value without a surface means decoding failed and carries the error.
    ASSERT_TRUE(taken && taken->surface);
    EXPECT_EQ(taken->surface->w, SIDE);
    EXPECT_EQ(taken->surface->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_FALSE(batch.Take(b.file)) << "taken already";
    EXPECT_FALSE(batch.Take(c.file)) << "never in the batch";

    std::vector<std::size_t> rest;
    // Next gives the position in the list passed to the constructor together with the result, and
    // an empty optional once all is handed out. Position 1 is missing because Take already removed
    // b. The positions are sorted before the comparison, so the order in which the workers finish
    // does not matter.
    while (auto next = batch.Next()) {
        rest.push_back(next->first);
        if (next->first == 2) {
            EXPECT_FALSE(next->second.surface);
            EXPECT_NE(next->second.error.find("the file is missing"), std::string::npos) << next->second.error;
        } else {
            EXPECT_TRUE(next->second.surface);
        }
    }
    std::sort(rest.begin(), rest.end());
    EXPECT_EQ(rest, (std::vector<std::size_t>{0, 2}));
}

// Workers held back by one decoded file waiting still hand every file out once, and a file no
// worker has begun is left to whoever asks for it rather than waited for.
TEST_F(Budget, ABoundedBatchHandsEveryFileOutOnce) {
    std::vector<std::filesystem::path> files;
    std::vector<eng::Sprite> sprites;
    for (int i = 0; i < 6; ++i) sprites.push_back(Picture("p" + std::to_string(i)));
    for (const eng::Sprite& s : sprites) files.push_back(s.file);
    sdl::PictureBatch batch(files, 0, 1);

    std::vector<std::size_t> handed;
    if (batch.Take(files.back())) handed.push_back(files.size() - 1);
    while (auto next = batch.Next()) {
        EXPECT_TRUE(next->second.surface);
        handed.push_back(next->first);
    }
    EXPECT_FALSE(batch.Take(files.back())) << "taken, or left to the caller, already";
    std::sort(handed.begin(), handed.end());
    EXPECT_TRUE(std::adjacent_find(handed.begin(), handed.end()) == handed.end()) << "each file once";
    EXPECT_GE(handed.size(), files.size() - 1);
}

}  // namespace
