// The summoned attackers: Santa's per-frame damage and stay, penguin and sun hits, the counts
// under every way an attacker can end, and the clear-up of the landed Santas.
#include <cmath>
#include <vector>

#include "GameFixture.h"

#include "creatures/Penguin.h"
#include "creatures/Santa.h"
#include "creatures/Sun.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "rules/ScConst.h"

namespace {

// Steps a running game frame by frame and compares block hit points, the santaCount, penguinCount
// and sunCount counters and the attackers' own state. Some tests set a counter or call a hit
// directly, which isolates the damage rules. The others summon through CreateItem, step one frame,
// fetch the attacker with Live and use RunUntil to wait for a counter to change or the object to
// vanish. Tuning values are set before the summoning, so the timing under test is fixed from the
// attacker's start.
class AttackerTest : public StartedGameFixture {
protected:
    template <class T>
    T* Live() {
        std::vector<T*> all;
        Scene().GetComponentsInChildren(all);
        // An object marked for destruction can still be found in the scene, so it is dropped here;
        // a null result then means that no attacker of this type is left.
        std::erase_if(all, [](const T* c) { return c->GetObject().IsDestroyPending(); });
        return all.empty() ? nullptr : all.front();
    }
    // Runs until the condition holds, at most the given seconds; false if it never did.
    template <class F>
    bool RunUntil(F done, float seconds) {
        // Counts 60 frames to the second, so 4 seconds allow 240 frames. The condition is tested
        // before each frame, and an already true one costs none.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            if (done()) return true;
            Frames(1);
        }
        // The last frame may have met the condition, so it is tested once more after the loop.
        return done();
    }
    int HpLostInOneFrame() {
        const int before = Game().GetResHp();
        Frames(1);
        return before - Game().GetResHp();
    }
};

TEST_F(AttackerTest, SantasDamageEveryFrameByTheirNumberAndTheSantaGloveDoublesIt) {
    Game().tuning.santaDamage = 0.5f;
    Game().tuning.santaDuration = 10;
    struct Case {
        int glove;
        float ratio;
        int stay;
    };
    const Case cases[] = {{ScConst::GLOVE_BASIC, 1, 10}, {ScConst::GLOVE_SANTA, 2, 15}};
    for (const Case& c : cases) {
        Game().nowHand = c.glove;
        Game().santaCount = 2;
        Frames(1);  // the glove abilities are read at the start of the tick
        const int power = Game().GetGlovePower();
        EXPECT_EQ(HpLostInOneFrame(), static_cast<int>(0.5f * c.ratio * 2.0f * static_cast<float>(power))) << c.glove;
        EXPECT_EQ(Game().GetSantaDuration(), c.stay) << c.glove;
    }
}

TEST_F(AttackerTest, ASantasLastHitStartsTheClearAtOnce) {
    // Leaves exactly 1 hit point, so the next frame's Santa damage must stop at 0 and start the
    // clear within that same frame.
    Game().DamageOnce(Game().GetResHp() - 1);
    Game().santaCount = 1;
    Frames(1);
    EXPECT_EQ(Game().GetResHp(), 0);
    EXPECT_TRUE(Game().isAction);
}

TEST_F(AttackerTest, APenguinHitNeedsAPenguinCounted) {
    Game().penguinCount = 0;
    const int before = Game().GetResHp();
    Game().Attack_Penguin();
    EXPECT_EQ(Game().GetResHp(), before);
    Game().penguinCount = 1;
    Game().Attack_Penguin();
    EXPECT_EQ(before - Game().GetResHp(),
              static_cast<int>(Game().tuning.penguinDamage * static_cast<float>(Game().GetGlovePower())));
}

TEST_F(AttackerTest, ASantaWalksInLandsStaysAndLeavesTheCountAsItFound) {
    // A stay of 1 second lets the Santa land and be gone within the 2 seconds allowed below.
    Game().tuning.santaDuration = 1;
    Game().CreateItem(ScConst::SANTA);
    Frames(1);
    Santa* santa = Live<Santa>();
    ASSERT_NE(santa, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Game().santaCount == 1; }, 4.0f)) << santa->StateName();
    EXPECT_STREQ(santa->StateName(), "attacking");
    EXPECT_TRUE(santa->GetObject().IsDescendantOf(*Scene().Find("imgIcePrev"))) << "it rides on the block";
    EXPECT_TRUE(RunUntil([&] { return Live<Santa>() == nullptr; }, 2.0f));
    EXPECT_EQ(Game().santaCount, 0);
}

TEST_F(AttackerTest, AnAttackerDestroyedMidLifeLowersItsCountOnce) {
    // The long stay ensures that both are still at work when they are destroyed, so the counts
    // fall through the destruction and not through a normal departure.
    Game().tuning.santaDuration = 5;
    Game().CreateItem(ScConst::SANTA);
    Game().CreateItem(ScConst::PENGUIN);
    Frames(1);
    ASSERT_TRUE(RunUntil([&] { return Game().santaCount == 1; }, 4.0f));
    EXPECT_EQ(Game().penguinCount, 1);
    Live<Santa>()->GetObject().Destroy();
    Live<Penguin>()->GetObject().Destroy();
    Frames(1);
    // Exactly 0 matters: an attacker that reported its end twice would leave -1.
    EXPECT_EQ(Game().santaCount, 0);
    EXPECT_EQ(Game().penguinCount, 0);
}

TEST_F(AttackerTest, ResetSantaKeepsTheShineAndRemovesEverythingElse) {
    Game().tuning.santaDuration = 5;
    Game().CreateItem(ScConst::SANTA);
    Frames(1);
    ASSERT_TRUE(RunUntil([&] { return Game().santaCount == 1; }, 4.0f));
    eng::Object& ice = *Scene().Find("imgIcePrev");
    // A child that is no Santa shows that the reset clears by what it keeps, not by what it
    // recognises.
    ice.CreateChild("stray");
    Game().ResetSanta();
    Frames(1);
    ASSERT_EQ(ice.ChildCount(), 1u);
    EXPECT_EQ(ice.Child(0)->Name(), "imgShiny");
    EXPECT_EQ(Game().santaCount, 0) << "the removed Santa does not report its end again";
    Game().CreateItem(ScConst::SANTA);
    Frames(1);
    // Had the removed Santa lowered the count after the reset, it would stand at -1 and this one
    // would only raise it to 0, so the wait would fail.
    ASSERT_TRUE(RunUntil([&] { return Game().santaCount == 1; }, 4.0f)) << "a later Santa counts from 0";
}

TEST_F(AttackerTest, AHurriedPenguinNeitherBobsNorStrikes) {
    Game().CreateItem(ScConst::PENGUIN);
    Frames(1);
    Penguin* penguin = Live<Penguin>();
    ASSERT_NE(penguin, nullptr);
    // Seeing one strike first gives the later comparison meaning: a penguin that never struck
    // would also keep its strike count unchanged.
    ASSERT_TRUE(RunUntil([&] { return penguin->Attacks() > 0; }, 3.0f)) << "its strike frame lies inside the cycle";
    Game().FarAwayPenguin();
    const int strikes = penguin->Attacks();
    const float height = penguin->Transform().anchoredPosition.y;
    Frames(20);
    EXPECT_EQ(penguin->Attacks(), strikes);
    // Travel along its own axes may round the last bits of y; a bob moves it by whole units.
    EXPECT_NEAR(penguin->Transform().anchoredPosition.y, height, 0.01f);
    EXPECT_STREQ(penguin->StateName(), "leaving");
}

TEST_F(AttackerTest, ASunHitsThreeOrFourTimesAtHalfASecondAndLeavesTheWayItCame) {
    Game().tuning.sunAttackDelay = 0.5f;
    Game().CreateItem(ScConst::SUN);
    Frames(1);
    Sun* sun = Live<Sun>();
    ASSERT_NE(sun, nullptr);
    // Height and side are noted before the sun acts, as the reference for its return at the end.
    const float glassesY = sun->sunglasses->Transform().anchoredPosition.y;
    const bool fromLeft = sun->Direction() == ScConst::LEFT;
    ASSERT_TRUE(RunUntil([&] { return Game().sunCount == 1; }, 4.0f));
    // The count falls when the firing ends, while the sun itself still exists and walks off, so
    // its hits and state can be read afterwards.
    ASSERT_TRUE(RunUntil([&] { return Game().sunCount == 0; }, 3.0f));
    EXPECT_GE(sun->Hits(), 3);
    EXPECT_LE(sun->Hits(), 4);
    Seconds(1.0f);
    EXPECT_EQ(sun->sunglasses->Transform().anchoredPosition.y, glassesY);
    EXPECT_STREQ(sun->StateName(), "leaving");
    const float x = sun->Transform().anchoredPosition.x;
    EXPECT_TRUE(fromLeft ? x < -800.0f : x > 800.0f) << x;
}

TEST_F(AttackerTest, ASunStopsOnceCloseToTheCentreAndStandsWhileItFires) {
    Game().CreateItem(ScConst::SUN);
    Frames(1);
    Sun* sun = Live<Sun>();
    ASSERT_NE(sun, nullptr);
    ASSERT_TRUE(RunUntil([&] { return Game().sunCount == 1; }, 4.0f));
    const float stopped = sun->Transform().anchoredPosition.x;
    EXPECT_LE(std::abs(stopped), Sun::STOP_X);
    // Half the firing time puts the check well inside the attack; the position must match exactly,
    // since a standing sun adds no movement at all.
    Seconds(Sun::FIRE_SECONDS / 2);
    EXPECT_EQ(Game().sunCount, 1) << "still firing";
    EXPECT_EQ(sun->Transform().anchoredPosition.x, stopped);
}

}  // namespace
