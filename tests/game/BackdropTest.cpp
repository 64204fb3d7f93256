// The play screen drawn frame after frame by a renderer that keeps the still scenery as one
// backdrop must show exactly what one drawing every layer every frame shows: in every band, while
// the panels slide at a clear, and in fever.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "GameFixture.h"
#include "platform/sdl/OffscreenCanvas.h"
#include "rules/ScConst.h"

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
constexpr int FIRST_LEVEL_OF_BAND[] = {0, 15, 30, 45, 60, 75};

class BackdropTest : public GameFixture {
protected:
    BackdropTest() { layered.Scene().DrawWithoutBackdrop(); }

    // Steps and draws both canvases, frame by frame.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            steady.Draw(*world);
            layered.Draw(*world);
        }
    }

    // Pixels of the last frame that differ between the two.
    int DifferFromLayered() const {
        const SDL_Surface& a = steady.Surface();
        const SDL_Surface& b = layered.Surface();
        int differ = 0;
        for (int y = 0; y < a.h; ++y) {
            const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
            const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
            for (int x = 0; x < a.w; ++x) differ += ra[x] != rb[x];
        }
        return differ;
    }

    const sdl::BackdropCache& Backdrop() const { return steady.Scene().Backdrop(); }

    sdl::OffscreenCanvas steady{WIDTH, HEIGHT};
    sdl::OffscreenCanvas layered{WIDTH, HEIGHT};
};

TEST_F(BackdropTest, StillSceneryDrawnOnceShowsAsDrawnEveryFrameInEveryBand) {
    SeeAllTutorials();
    for (int level : FIRST_LEVEL_OF_BAND) {
        const std::string band = "band " + std::to_string(level / ScConst::LEVELS_PER_BAND);
        Start([level](eng::World& w) { w.GetPrefs().SetInt("LEVEL", level); });
        Play(30);
        EXPECT_GE(Backdrop().Layers(), 2u) << band << ": the sky and the far scenery hold still";
        EXPECT_EQ(DifferFromLayered(), 0) << band;

        // The clear slides the panels out and the next ones in: the backdrop follows.
        const auto redraws = Backdrop().Redraws();
        Game().ActionClearGame();
        for (int step = 0; step < 8; ++step) {
            Play(12);
            EXPECT_EQ(DifferFromLayered(), 0) << band << " during the slide, step " << step;
        }
        EXPECT_GT(Backdrop().Redraws(), redraws) << band;
        world.reset();
    }
}

TEST_F(BackdropTest, FeverGlowOverTheBackdropShowsAsDrawnFresh) {
    SeeAllTutorials();
    Start([](eng::World& w) { w.GetPrefs().SetInt("LEVEL", 20); });
    Play(10);
    Game().Fever();
    for (int step = 0; step < 4; ++step) {
        Play(15);
        EXPECT_EQ(DifferFromLayered(), 0) << "fever, step " << step;
    }
    EXPECT_GE(Backdrop().Layers(), 2u);
}

}  // namespace
