/*
 * Feeds the backdrop cache invented frames of layers and checks the plan it returns: which layers
 * belong in the cached picture, one bit for each layer in the order given, and whether that
 * picture must be drawn again. A plan depends on the frame before it, so each cache gets several
 * MakePlan calls in a row. The first test compares pairs of frames, the second follows one cache
 * through stillness, movement, and a new colour and size.
 */
#include "platform/sdl/BackdropCache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Layer = sdl::BackdropCache::Layer;

constexpr SDL_FRect SCREEN{0, 0, 1080, 1920};
constexpr SDL_Point OUTPUT{108, 192};

// A layer of object n at x, a full screen high and `width` wide.
Layer At(int n, float x, float width = 1080) {
    // Static, so layers with the same n carry the same pointer in every frame; n must stay below
    // 16.
    static int objects[16];
    Layer layer;
    layer.look.object = &objects[n];
    layer.look.place[0] = x;
    layer.bounds = {x, 0, width, 1920};
    return layer;
}

std::string Joined(const std::vector<bool>& v) {
    std::string s;
    for (bool b : v) s += b ? '1' : '0';
    return s;
}

TEST(BackdropCacheTest, StillLayersJoinUnlessAMoverBeforeThemReachesOver) {
    struct Case {
        const char* what;
        std::vector<Layer> first, second;  // two frames' layers
        std::string inBackdrop;            // in the second frame
        bool redraw;
    };
    // Widths decide the outcome too: still layers of 1080 and 580 cover about 1.54 screens and
    // join, while 1080 and 100 cover about 1.09 and do not. In the third case the mover ends at 10
    // to 110, over a still layer starting at 50, so that layer stays out.
    const Case cases[] = {
        {"sky and panel hold still", {At(0, 0), At(1, 0)}, {At(0, 0), At(1, 0)}, "11", true},
        {"a mover beside a still layer",
         {At(0, 0), At(2, 0, 100), At(1, 500, 580)},
         {At(0, 0), At(2, 10, 100), At(1, 500, 580)},
         "101",
         true},
        {"a mover reaching over a later still layer",
         {At(0, 0), At(1, 0), At(2, 0, 100), At(3, 50, 1000)},
         {At(0, 0), At(1, 0), At(2, 10, 100), At(3, 50, 1000)},
         "1100",
         true},
        {"less than it costs to copy", {At(0, 0), At(1, 0, 100)}, {At(0, 0), At(1, 0, 100)}, "00", false},
        {"nothing still yet", {At(0, 0), At(1, 0)}, {At(0, 5), At(1, 5)}, "00", false},
    };
    for (const Case& c : cases) {
        sdl::BackdropCache cache;
        // This plan is dropped: the call only gives the cache a previous frame to compare with.
        cache.MakePlan(c.first, eng::Color::Black(), SCREEN, OUTPUT);
        const auto plan = cache.MakePlan(c.second, eng::Color::Black(), SCREEN, OUTPUT);
        EXPECT_EQ(Joined(plan.inBackdrop), c.inBackdrop) << c.what;
        EXPECT_EQ(plan.redraw, c.redraw) << c.what;
    }
}

TEST(BackdropCacheTest, DrawnBackdropIsKeptUntilALayerOfItChangesThenDrawnAgainOnceStill) {
    sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer);
    sdl::BackdropCache cache;
    const auto frame = [&](const std::vector<Layer>& layers) {
        auto plan = cache.MakePlan(layers, eng::Color::Black(), SCREEN, OUTPUT);
        if (plan.redraw) {
            EXPECT_TRUE(cache.Target(renderer.get(), 108, 192));
        }
        return std::string(plan.redraw ? "redraw " : "") + Joined(plan.inBackdrop);
    };
    const std::vector<Layer> still = {At(0, 0), At(1, 0), At(2, 0, 100)};
    EXPECT_EQ(frame(still), "000");
    EXPECT_EQ(frame(still), "redraw 111");
    EXPECT_EQ(frame(still), "111");
    // Only object 1 moves, by 3. The other two cover about 1.09 screens, too little to cache
    // without it.
    const std::vector<Layer> moved = {At(0, 0), At(1, 3), At(2, 0, 100)};
    EXPECT_EQ(frame(moved), "000") << "what stays still is too little to pay";
    EXPECT_EQ(frame(moved), "redraw 111");
    // Going back to the earlier layout is a change as well, since object 1 moves from 3 to 0.
    EXPECT_EQ(frame(still), "000");
    EXPECT_EQ(frame(still), "redraw 111");
    EXPECT_TRUE(cache.MakePlan(still, eng::Color::White(), SCREEN, OUTPUT).redraw) << "another background colour";
    // White is kept from the call above, so the output size is the only argument that differs.
    EXPECT_TRUE(cache.MakePlan(still, eng::Color::White(), SCREEN, {216, 384}).redraw) << "a window of another size";
}

}  // namespace
