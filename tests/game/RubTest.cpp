// Touches become rubs, rubs become damage, and damage melts the ice stage by stage.
#include <algorithm>

#include "GameFixture.h"
#include "data/AssetManager.h"
#include "engine/Image.h"
#include "items/ItemManager.h"

namespace {

class RubTest : public StartedGameFixture {
protected:
    // One frame with the primary finger moved by dx pixels, after a frame that put it down.
    int DamageOfMove(float dx) {
        auto& pointer = platform.Pointer();
        // The touch gets a frame of its own, so the following move has a starting point.
        pointer.Down(0, {300, 900});
        Frames(1);
        // Read after the touch and again before the finger lifts, so the difference belongs to the
        // move alone.
        const int before = Game().GetResHp();
        pointer.Move(0, {300 + dx, 900});
        Frames(1);
        const int after = Game().GetResHp();
        // Lifting and running one more frame lets the next call begin with a new touch instead of
        // continuing this one.
        pointer.Up(0, {300 + dx, 900});
        Frames(1);
        return before - after;
    }
    int Power() { return AssetManager::gAssetManager->GetGlovePower(0); }
};

TEST_F(RubTest, AMoveDealsSevenTimesPowerPerHundredPixels) {
    ASSERT_EQ(Power(), 10) << "the cases below are worked out for the first glove's power";
    EXPECT_EQ(DamageOfMove(15), 10);  // 15 * 7 * 10 / 100 = 10.5, and a rub deals whole points
    // 100 * 7 * 10 / 100 = 70, with nothing to round off.
    EXPECT_EQ(DamageOfMove(100), 70);
}

// A finger that is down but has moved 0 pixels is worth 0, so holding still melts nothing.
TEST_F(RubTest, AFingerAtRestDealsNothing) { EXPECT_EQ(DamageOfMove(0), 0); }

TEST_F(RubTest, NoRubThroughAButton) {
    // The leaderboard button sits at the top right; rubbing across it must not melt anything.
    const eng::Object* button = Scene().Find("btnLeaderboard");
    const eng::Vec3 world_ = button->Transform().Position();
    // The position is taken from the scene and converted to screen pixels, so the test follows the
    // button if the layout changes.
    const eng::Vec3 screen = world->MainCamera()->WorldToScreenPoint(world_);
    auto& pointer = platform.Pointer();
    pointer.Down(0, screen.XY());
    Frames(1);
    const int before = Game().GetResHp();
    // On open ice with power 10 these 5 pixels would be worth 3 points (3.5 cut down), so an
    // unchanged value means the button blocked the rub.
    pointer.Move(0, screen.XY() + eng::Vec2{5, 0});
    Frames(1);
    EXPECT_EQ(Game().GetResHp(), before);
    EXPECT_FALSE(Scene().Find("imgHand")->ActiveSelf()) << "the hand hides over the interface";
    pointer.Up(0, screen.XY());
    Frames(1);
}

TEST_F(RubTest, TheIceShowsTheStageOfTheRemainingShare) {
    const AssetManager& assets = *AssetManager::gAssetManager;
    const int hp = assets.GetHp(0);
    const int stages = assets.GetSpIceCount(0);
    const auto* ice = Scene().Find("imgIcePrev")->GetComponent<eng::Image>();
    EXPECT_EQ(ice->sprite, assets.GetSpIce(0, 0));
    Game().DamageOnce(hp / 2);
    // The share is worked out from what is really left: 101 points less 50 leave 51, a little over
    // half.
    const float share = static_cast<float>(Game().GetResHp()) / static_cast<float>(hp);
    EXPECT_EQ(ice->sprite, assets.GetSpIce(0, GameManager::GetResImg(stages, share)));
    // Without this the comparison above would also hold if the ice had never left its first
    // picture.
    EXPECT_NE(ice->sprite, assets.GetSpIce(0, 0));
}

TEST_F(RubTest, TheMeltStageStaysAfterTheFingerLifts) {
    const AssetManager& assets = *AssetManager::gAssetManager;
    const auto* ice = Scene().Find("imgIcePrev")->GetComponent<eng::Image>();
    auto& pointer = platform.Pointer();
    pointer.Down(0, {300, 1100});
    Frames(1);
    // Stops at the first change of picture, with 600 frames as the limit so that a block that
    // never melts fails instead of hanging the test.
    for (int i = 0; i < 600 && ice->sprite == assets.GetSpIce(0, 0); ++i) {
        // Swings between 800 and 300, so each frame is a 500 pixel rub, worth 350 points at power
        // 10.
        pointer.Move(0, {i % 2 ? 300.0f : 800.0f, 1100});
        Frames(1);
    }
    const eng::Sprite* melted = ice->sprite;
    ASSERT_NE(melted, assets.GetSpIce(0, 0)) << "rubbing never reached the next stage";
    // The block must still have hit points left, so that the picture is compared on the same block
    // and not after a clear.
    ASSERT_GT(Game().GetResHp(), 0);
    pointer.Up(0, {300, 1100});
    Frames(2);
    EXPECT_EQ(ice->sprite, melted) << "the block snapped back to an earlier stage";
}

TEST_F(RubTest, TheBlockWobblesWhileRubbedAndComesToRestAfter) {
    const eng::Object& ice = *Scene().Find("imgIcePrev");
    auto& pointer = platform.Pointer();
    pointer.Down(0, {300, 1100});
    Frames(1);
    // Starts at the scale of rest. The largest value is kept, since any single frame may catch the
    // wobble near 1.
    float widest = 1;
    for (int i = 0; i < 12; ++i) {
        pointer.Move(0, {i % 2 ? 300.0f : 800.0f, 1100});
        Frames(1);
        widest = std::max(widest, ice.Transform().localScale.x);
    }
    EXPECT_GT(widest, 1.01f) << "the block held still under the rubbing";
    pointer.Up(0, {300, 1100});
    Frames(3);
    // Compared exactly: the scale has to be put back to 1, not just fade towards it.
    EXPECT_EQ(ice.Transform().localScale.x, 1.0f) << "the block kept its wobble after the finger lifted";
}

TEST_F(RubTest, DamageIsClampedAndNeverNegative) {
    // Negative damage heals, and the result stops at the upper limit of 999999999.
    Game().DamageOnce(-2000000000);
    EXPECT_EQ(Game().GetResHp(), 999999999);
    // 999999999 less 2000000000 would be below zero, so it is held at 0.
    Game().DamageOnce(2000000000);
    EXPECT_EQ(Game().GetResHp(), 0);
}

TEST_F(RubTest, GloveFourNowAndThenCrushesEightyPercent) {
    Game().nowHand = 4;
    // Leaves 1000 points, of which a crush takes 800 and leaves 200.
    Game().DamageOnce(Game().GetResHp() - 1000);
    int before = Game().GetResHp();
    bool crushed = false;
    // The crush comes by chance, so the loop gives it up to 20000 tries and ends at the first one.
    for (int i = 0; i < 20000 && !crushed; ++i) {
        Game().TouchRes(0);  // a rub worth nothing, unless it crushes
        const int now = Game().GetResHp();
        if (now != before) {
            EXPECT_EQ(now, before - static_cast<int>(static_cast<float>(before) * 0.8f));
            crushed = true;
        }
        before = now;
    }
    EXPECT_TRUE(crushed);
}

TEST_F(RubTest, ABurningTorchWithTheUnicornGloveHitsSixTimesAsHard) {
    Game().nowHand = 9;
    Frames(1);  // the play tick takes the unicorn's values from the equipped glove
    Game().itemManager->usingTorch = true;
    const int before = Game().GetResHp();
    // Six times 7 is 42.
    Game().TouchRes(7);
    EXPECT_EQ(before - Game().GetResHp(), 42);
    // Only the torch changes here while the glove stays on, which shows that the glove alone does
    // not multiply the rub.
    Game().itemManager->usingTorch = false;
    const int plain = Game().GetResHp();
    Game().TouchRes(7);
    EXPECT_EQ(plain - Game().GetResHp(), 7) << "outside fever and without the torch a rub is worth its value";
}

}  // namespace
