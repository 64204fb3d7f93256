// Spawning: which creature comes when, what a bird pays, and the ad creature's weak reference.
#include "GameFixture.h"
#include "creatures/Bird.h"
#include "data/AssetManager.h"
#include "data/SavedProgress.h"
#include "engine/Image.h"
#include "rules/ScConst.h"

namespace {

// Checks when creatures appear, which kind comes, and what becomes of them when they are tapped,
// sent off or destroyed. Each test starts the game at a chosen level with delays so long that
// nothing comes by itself, then pushes a timer past its delay or creates the creature directly.
// Tutorial flags and the level are written before the start because the game reads them there.
// Birds are stopped in mid-sky before a tap, since a moving one could slip away from it.
class SpawnTest : public GameFixture {
protected:
    std::vector<Creature*> Creatures() {
        std::vector<Creature*> all;
        Scene().GetComponentsInChildren(all);
        // A destroyed object stays in the tree until its removal is carried out, so those on their
        // way out are not counted.
        std::erase_if(all, [](Creature* c) { return c->GetObject().IsDestroyPending(); });
        return all;
    }
    void StartAtLevel(int level, const char* flags = "1=1=1=1=1=1=1=1=1") {
        // The temporary stream closes at the end of this statement, so the flags are on disk
        // before Start reads them.
        std::ofstream(folder / "Data.txt") << flags << "\n";
        Start([level](eng::World& w) { w.GetPrefs().SetInt("LEVEL", level); },
              [](GameManager& g) {
                  g.tuning.minCreateAdsDelay = g.tuning.maxCreateAdsDelay = g.tuning.minCreateDelay =
                      g.tuning.maxCreateDelay = 1000;
              });
    }
    // A bird parked in the middle of the sky, so a tap can find it.
    Bird& ParkedBird() {
        Game().CreateCreature(ScConst::BIRD, ScConst::GOLD);
        Frames(2);
        Bird* bird = Scene().GetComponentInChildren<Bird>();
        bird->MoveSpeed = 0;
        bird->Transform().anchoredPosition = {0, 700};
        return *bird;
    }
};

TEST_F(SpawnTest, TheAdCreatureFollowsTheBand) {
    const struct {
        // Levels 44 and 45 sit on either side of a change of band, so an off-by-one in the band
        // shows here.
        int level;
        const char* kind;
    } cases[] = {{0, "Bear"}, {14, "Bear"}, {44, "Citrus"}, {45, "Cloud"}, {89, "Snowman"}};
    for (const auto& c : cases) {
        StartAtLevel(c.level);
        Seconds(1);
        ASSERT_TRUE(Creatures().empty());
        // Past the delay of 1000 set at the start. The bird timer is left alone, so exactly one
        // creature is due.
        Game().createAdsTimer = 5000;
        Frames(1);
        const auto all = Creatures();
        ASSERT_EQ(all.size(), 1u) << c.level;
        EXPECT_EQ(all[0]->GetObject().Name(), c.kind) << c.level;
    }
}

TEST_F(SpawnTest, NothingComesBeforeTheHowToGetItemsHint) {
    StartAtLevel(2, "1=0=1=1=1=1=1=1=1");
    // One short of the delay of 1000: running timers would pass it within the 3 s and bring both a
    // bird and an ad creature.
    Game().createBirdTimer = Game().createAdsTimer = 999;
    Seconds(3);
    EXPECT_TRUE(Creatures().empty());
    EXPECT_EQ(Game().createBirdTimer, 999) << "the timers stand still";
}

TEST_F(SpawnTest, BirdsComeOnTheirTimer) {
    StartAtLevel(0);
    Game().createBirdTimer = 5000;
    Frames(2);
    ASSERT_EQ(Creatures().size(), 1u);
    EXPECT_EQ(Creatures()[0]->GetObject().Name(), "Bird");
    EXPECT_LT(Game().createBirdTimer, 0.1f) << "the timer starts again";
}

// The interval drawn after each bird is divided by the snack glove's 10.
TEST_F(SpawnTest, TheSnackGloveBringsBirdsTenTimesAsOften) {
    const struct {
        int hand;
        // The drawn 10 to 20 s divided by 10 gives 1 to 2 s for glove 8; glove 0 leaves it as it
        // is.
        float low, high;
    } cases[] = {{8, 1.0f, 2.0f}, {0, 10.0f, 20.0f}};
    for (const auto& c : cases) {
        std::ofstream(folder / "Data.txt") << "1=1=1=1=1=1=1=1=1\n";
        // The glove in use comes from the store, where the shop settles it before play starts.
        const auto wear = [&c](eng::World& w) { w.GetPrefs().SetInt(SavedProgress::GloveKey(c.hand), ScConst::USE); };
        Start(wear, [&c](GameManager& g) {
            g.tuning.minCreateDelay = 10;
            g.tuning.maxCreateDelay = 20;
            g.tuning.minCreateAdsDelay = g.tuning.maxCreateAdsDelay = 1000;
            g.nowHand = c.hand;
        });
        // Forces a first bird, so that the peaks below measure only intervals drawn after a bird.
        Game().createBirdTimer = 5000;
        Frames(1);
        std::vector<float> peaks;  // the timer's value just before each bird
        float last = 0;
        // Long enough for three of the longest delays, whatever the seed draws.
        const int frames = static_cast<int>(60.0f * (3.0f * c.high + 5.0f));
        for (int i = 0; i < frames && peaks.size() < 3; ++i) {
            Frames(1);
            // The timer only falls when a bird resets it. The last value read can be a frame,
            // about 0.017 s, short of the delay, hence the 0.02 of slack below.
            if (Game().createBirdTimer < last) peaks.push_back(last);
            last = Game().createBirdTimer;
        }
        ASSERT_EQ(peaks.size(), 3u) << "hand " << c.hand;
        for (float p : peaks) {
            EXPECT_GE(p, c.low - 0.02f) << "hand " << c.hand;
            EXPECT_LE(p, c.high) << "hand " << c.hand;
        }
    }
}

TEST_F(SpawnTest, ATappedBirdPaysItsGoldOnceAndHurriesOn) {
    StartAtLevel(0);
    Bird& bird = ParkedBird();
    const eng::Vec2 range = AssetManager::gAssetManager->GetBirdGold(0);
    EXPECT_EQ(bird.itemIndex, ScConst::GOLD);
    EXPECT_GE(bird.amount, static_cast<int>(range.x / 2));
    // The pay is drawn from half the level's range, with the upper end left out.
    EXPECT_LT(bird.amount, static_cast<int>(range.y / 2));
    EXPECT_EQ(bird.imgItem->sprite, AssetManager::gAssetManager->GetSpItem(ScConst::GOLD));
    const int before = Game().gold;
    const int pay = bird.amount;
    TapOn(bird.GetObject());
    EXPECT_EQ(bird.MoveSpeed, 8.0f);
    EXPECT_GT(Game().CoinsInFlight(), 0);
    // Stopped again so that the second tap surely lands on the bird; a miss would also pay nothing
    // and prove nothing.
    bird.MoveSpeed = 0;
    TapOn(bird.GetObject());
    // Gold is compared only after the longest coin flight is over, with 0.2 s to spare.
    Seconds(Game().tuning.maxAnimDuration + 0.2f);
    EXPECT_EQ(Game().gold, before + pay);
}

TEST_F(SpawnTest, ALevelClearSendsBirdsAwayUntouchable) {
    StartAtLevel(0);
    Bird& bird = ParkedBird();
    Game().FarAwayBird();
    EXPECT_EQ(bird.MoveSpeed, 16.6f);
    // Stopped where it was parked, so the tap would hit it if it could still be touched.
    bird.MoveSpeed = 0;
    TapOn(bird.GetObject());
    EXPECT_EQ(Game().CoinsInFlight(), 0);
}

TEST_F(SpawnTest, TheAdCreatureIsHeldByAWeakReference) {
    StartAtLevel(0);
    Game().CreateCreature(ScConst::CHICKEN, -1);
    Frames(1);
    Creature* first = Creatures().at(0);
    first->GetObject().Destroy();
    Frames(1);
    Game().DeactiveAdCreature();  // the creature has gone: nothing to do, and nothing to crash on
    Game().CreateCreature(ScConst::CHICKEN, -1);
    Frames(1);
    Creature* second = Creatures().at(0);
    // The same call that did nothing for the destroyed creature now hides the living one, so the
    // reference has moved on to the second.
    Game().DeactiveAdCreature();
    EXPECT_FALSE(second->GetObject().ActiveSelf());
}

}  // namespace
