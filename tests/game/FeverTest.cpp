// Fever: the gauge filled by rubs, the timed fever it starts, and what fever leaves alone.
#include "GameFixture.h"
#include "engine/AudioSource.h"
#include "engine/Resources.h"
#include "engine/Slider.h"

namespace {

class FeverTest : public GameFixture {
protected:
    void StartWith(const char* flags = "1=1=1=1=1=1=1=1=1") {
        std::ofstream(folder / "Data.txt") << flags << "\n";
        // The fourth block, which the tests' rubbing cannot melt: the first ones would clear and
        // start the next level in the middle of a test.
        Start([](eng::World& w) { w.GetPrefs().SetInt("LEVEL", 3); },
              [](GameManager& g) {
                  g.tuning.feverDecrease = 0;
                  g.tuning.minCreateDelay = g.tuning.maxCreateDelay = g.tuning.minCreateAdsDelay =
                      g.tuning.maxCreateAdsDelay = 1000;
              });
        platform.Pointer().Down(0, {300, 900});
        Frames(1);
    }
    // Frames in each of which the finger moves, so each holds one rub.
    void RubFrames(int n) {
        for (int i = 0; i < n; ++i) {
            x = x > 300 ? 300.0f : 320.0f;
            platform.Pointer().Move(0, {x, 900});
            Frames(1);
        }
    }
    bool SliderShown() { return Scene().Find("feverSlider")->ActiveSelf(); }
    float x = 300;
};

TEST_F(FeverTest, TenSecondsOfRubbingStartFiveSecondsOfFever) {
    StartWith();
    RubFrames(590);
    EXPECT_FALSE(Game().IsFever());
    EXPECT_NEAR(Game().rubTimer, 590.0f / 60.0f, 0.01f);
    EXPECT_TRUE(SliderShown());
    RubFrames(20);
    ASSERT_TRUE(Game().IsFever());
    EXPECT_TRUE(Scene().Find("pfFeverTouch")->ActiveSelf());
    EXPECT_EQ(Game().rubTimer, 0.0f);
    EXPECT_EQ(world->GetInput().TakeVibrateRequests(), 1) << "the device vibrates once";
    // Taps, not drags, rub in fever: the gauge neither fills nor drains meanwhile.
    Game().tuning.feverDecrease = 5;
    RubFrames(60);
    EXPECT_EQ(Game().rubTimer, 0.0f);
    EXPECT_NEAR(Game().FeverTimeLeft(), 5.0f - 70.0f / 60.0f, 0.05f);
    Seconds(4.0f);
    EXPECT_FALSE(Game().IsFever());
    EXPECT_FALSE(Scene().Find("pfFeverTouch")->ActiveSelf());
    EXPECT_FALSE(SliderShown());
}

TEST_F(FeverTest, TheStarGloveAtTheStartGivesTwelveSecondsWhateverComesAfter) {
    StartWith();
    Game().nowHand = 1;
    Game().rubTimer = 9.999f;
    RubFrames(1);
    ASSERT_TRUE(Game().IsFever());
    Game().nowHand = 0;
    int frames = 0;
    while (Game().IsFever() && frames < 2000) {
        Frames(1);
        ++frames;
    }
    // The tick that uses up the time and the one after that ends it.
    EXPECT_NEAR(frames, 12 * 60 + 1, 2);
}

TEST_F(FeverTest, WithoutTheFeverHintRubsNeverStartFever) {
    StartWith("1=1=0=1=1=1=1=1=1");
    Game().rubTimer = 9.9f;
    RubFrames(120);
    EXPECT_FALSE(Game().IsFever());
    EXPECT_FALSE(SliderShown());
}

// A mouse held down through fever taps nothing, so fever's own loop is what it hears.
TEST_F(FeverTest, FeverSoundsForItsWholeTimeAndStopsWithIt) {
    StartWith();
    Game().rubTimer = 9.999f;
    RubFrames(1);
    ASSERT_TRUE(Game().IsFever());
    const eng::AudioSource& fever = *Game().GetFever();
    ASSERT_TRUE(fever.IsPlaying());
    EXPECT_EQ(fever.clip->path, "Sound/FeverLoop");
    EXPECT_TRUE(fever.loop);
    EXPECT_FLOAT_EQ(fever.Volume(), 0.5f) << "at the fever sounds' volume";
    Seconds(4.5f);  // held still: no rub, no tap
    EXPECT_TRUE(Game().IsFever());
    EXPECT_TRUE(fever.IsPlaying());
    Seconds(1.0f);
    EXPECT_FALSE(Game().IsFever());
    EXPECT_FALSE(fever.IsPlaying());
}

TEST_F(FeverTest, FeverGoesOnThroughALevelClear) {
    StartWith();
    const int level = Game().GetLevel();
    Game().rubTimer = 9.999f;
    RubFrames(1);
    ASSERT_TRUE(Game().IsFever());
    Game().DamageOnce(Game().GetResHp());
    RubFrames(1);  // the rub that finds the block at 0 starts the clear
    ASSERT_TRUE(Game().isAction);
    Seconds(2.0f);
    EXPECT_EQ(Game().GetLevel(), level + 1);
    EXPECT_FALSE(Game().isAction);
    EXPECT_TRUE(Game().IsFever());
}

// The flames frame the screen during fever; they must never hide a control a player needs then.
TEST_F(FeverTest, TheFlamesLeaveTheControlsUncovered) {
    StartWith();
    // A box in logical screen pixels: the camera places the centre, the canvas halves the size.
    struct Box {
        float x0, y0, x1, y1;
    };
    const auto box = [&](const char* name) {
        const eng::Object& o = *Scene().Find(name);
        const eng::Vec2 c = world->MainCamera()->WorldToScreenPoint(o.Transform().Position()).XY();
        const eng::Vec2 half =
            o.Transform().sizeDelta * (eng::Input::SCREEN_WIDTH / eng::RectTransform::CANVAS_WIDTH * 0.5f);
        return Box{c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
    };
    const auto overlap = [](Box a, Box b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; };
    for (const char* flame : {"imgFeverFlame_0", "imgFeverFlame_1"}) {
        for (const char* control : {"btnItem_0", "btnItem_1", "btnItem_2", "btnItem_3", "btnShop", "feverSlider"}) {
            EXPECT_FALSE(overlap(box(flame), box(control))) << flame << " covers " << control;
        }
    }
}

}  // namespace
