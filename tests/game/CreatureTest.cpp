// Creatures: their frame cycles, their placement and facing, and their one touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuietLog.h"
#include "creatures/Bear.h"
#include "creatures/Bird.h"
#include "creatures/Chicken.h"
#include "creatures/Citrus.h"
#include "creatures/Cloud_Ads.h"
#include "creatures/Icecream.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace {

// Builds creatures by hand in a bare world, without the game around them, and steps it at a fixed
// rate to check pictures, positions and touches. Make fills in a creature's fields before the
// first Step, because that step is where it chooses its side and starts its frame cycle. Shown
// then records the picture changes, while the remaining tests read the transform or count events.
// Objects that may end are followed by id, since a reference to a destroyed creature must not be
// used.
constexpr float DT = 1.0f / 64.0f;  // exact in binary, so frame counts do not drift

class CreatureTest : public QuietLogTest {
protected:
    // A creature of class T on its own object with n numbered frames, each frame held `hold` s.
    template <class T>
    T& Make(int n, float hold = 4 * DT) {
        // The running number gives every creature of a test its own object name.
        eng::Object& o = world.CreateObject("creature" + std::to_string(made++));
        auto& image = o.AddComponent<eng::Image>();
        T& c = o.AddComponent<T>();
        for (int i = 0; i < n; ++i) c.Sp.push_back(&world.GetResources().AddSprite("f" + std::to_string(i)));
        c.img = &image;
        c.rect = &o.Transform();
        c.SpChangeDelay = hold;
        // Standing still keeps a crosser exactly on its entry position; tests about travel set a
        // speed themselves.
        c.MoveSpeed = 0;
        return c;
    }
    // Returns the base type so that the instances for different crossers share one signature and
    // fit in one table of member pointers.
    template <class T>
    Crosser& MakeCrosser(int n, float hold) {
        return Make<T>(n, hold);
    }
    // The frames shown, one entry per change of picture, until the creature is gone or `steps` pass.
    std::vector<int> Shown(const eng::Object& o, const Creature& c, int steps, std::vector<int>* held = nullptr) {
        // The id outlives the object, so it can still be asked about after the creature has ended
        // itself.
        const eng::ObjectId id = o.Id();
        std::vector<int> shown;
        const eng::Sprite* last = c.img->sprite;
        for (int i = 0; i < steps && world.Resolve(id); ++i) {
            world.Step(DT);
            // The step may have destroyed the creature, so this must come before c is read again.
            if (!world.Resolve(id)) break;
            if (c.img->sprite != last) {
                last = c.img->sprite;
                shown.push_back(c.NowSpNum());
                if (held) held->push_back(0);
            }
            // Counts the steps for which the newest picture has been up, including the one in
            // which it appeared. Steps before the first change belong to no entry.
            if (held && !held->empty()) ++held->back();
        }
        return shown;
    }

    eng::World world;
    int made = 0;
};

TEST_F(CreatureTest, TheRepeatingCycleNeverShowsTheLastFrame) {
    const struct {
        int frames;
        std::vector<int> shown;
    } cases[] = {{4, {1, 2, 0, 1, 2, 0}}, {2, {}}, {1, {}}};
    // At 4 steps a picture, 24 steps hold six changes: with four frames the cycle runs 1, 2, 0
    // twice and skips 3. With two frames only frame 0 is left to repeat, so nothing changes.
    for (const auto& c : cases) {
        Creature& creature = Make<Creature>(c.frames);
        // Sets the first picture in advance, so that showing frame 0 at the start does not count
        // as a change.
        creature.img->sprite = creature.Sp[0];
        EXPECT_EQ(Shown(creature.GetObject(), creature, 24), c.shown) << c.frames << " frames";
        EXPECT_EQ(creature.NowSpNum(), 0);
    }
}

TEST_F(CreatureTest, TheOneShotRisesPausesFallsAndEndsTheCreature) {
    Bear& bear = Make<Bear>(5);
    bear.BackDelay = 2.0f;
    bear.img->sprite = bear.Sp[0];
    const eng::ObjectId id = bear.GetObject().Id();
    std::vector<int> held;
    // The 2000 steps make 31.25 seconds, ample for the 2 second pause and the short frames around
    // it.
    const std::vector<int> shown = Shown(bear.GetObject(), bear, 2000, &held);
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 4, 3, 2, 1})) << "4 shows again after the pause, without a change";
    EXPECT_EQ(world.Resolve(id), nullptr) << "frame 0 is never shown again: the bear is gone";
    // Guards the indexing below. Entries 0 to 3 are frames 1 to 4 on the way up, entries 4 to 6
    // are frames 3 to 1 on the way down.
    ASSERT_EQ(held.size(), 7u);
    EXPECT_GT(held[2], held[1]) << "frame 3 is held longer on the way up";
    EXPECT_GT(held[4], held[5]) << "and on the way down";
    // Frame 4 stays up through the pause without a new entry, so its count includes all of it: at
    // least 2 * 64 = 128 steps.
    EXPECT_GE(held[3], static_cast<int>(2.0f / DT)) << "the pause at the top";
}

TEST_F(CreatureTest, ChangeSpStartsOneRoutineWhateverItIsCalledWith) {
    Creature& c = Make<Creature>(4);
    world.Step(DT);
    // The first step has already started the repeating cycle, so the call below meets a running
    // routine and must be ignored.
    EXPECT_TRUE(c.isChange);
    c.ChangeSp(false);  // a one-shot now would end the creature
    Shown(c.GetObject(), c, 200);
    EXPECT_NE(world.Resolve(c.GetObject().Id()), nullptr);
}

TEST_F(CreatureTest, CrossersEnterAtTheEdgeFacingTheirOwnWay) {
    struct Case {
        const char* kind;
        Crosser& (CreatureTest::*make)(int, float);
        float scaleFromLeft;
    };
    const Case cases[] = {
        {"Chicken", &CreatureTest::MakeCrosser<Chicken>, 1},
        {"Citrus", &CreatureTest::MakeCrosser<Citrus>, 1},
        {"Cloud_Ads", &CreatureTest::MakeCrosser<Cloud_Ads>, -1},
        {"Icecream", &CreatureTest::MakeCrosser<Icecream>, -1},
    };
    for (const Case& c : cases) {
        bool sawLeft = false, sawRight = false;
        // The side is chosen anew for each creature, so several are made until both sides can be
        // expected to have come up.
        for (int i = 0; i < 16; ++i) {
            Crosser& creature = (this->*c.make)(5, 4 * DT);
            // Equal limits leave a single possible height, which makes the position below
            // predictable.
            creature.minPosY = creature.maxPosY = 321;
            world.Step(DT);
            const bool left = creature.Direction() == ScConst::LEFT;
            (left ? sawLeft : sawRight) = true;
            const eng::Vec2 at = creature.Transform().anchoredPosition;
            EXPECT_EQ(at, (eng::Vec2{left ? -1400.0f : 1400.0f, 321})) << c.kind;
            // The sign of the x scale is the facing: a Chicken has 1 from the left and -1 from the
            // right, a Cloud_Ads the reverse.
            EXPECT_EQ(creature.Transform().localScale.x, left ? c.scaleFromLeft : -c.scaleFromLeft) << c.kind;
        }
        EXPECT_TRUE(sawLeft && sawRight) << c.kind << " enters from both sides";
    }
}

TEST_F(CreatureTest, ACrosserTravelsInWorldUnitsAndLeavesBeyondTwoThousand) {
    Chicken& c = Make<Chicken>(5);
    c.MoveSpeed = 2.7f;
    world.Step(DT);
    const eng::ObjectId id = c.GetObject().Id();
    const bool left = c.Direction() == ScConst::LEFT;
    const float x0 = c.Transform().anchoredPosition.x;
    world.Step(DT);
    // The object has no scaled parent: one world unit is one canvas unit here.
    EXPECT_NEAR(c.Transform().anchoredPosition.x - x0, (left ? 1 : -1) * 2.7f * DT, 1e-4f);
    // One step adds 2.7 / 64, about 0.04, so this one ends near 1999.04 and stays, while the start
    // at 2000 below passes the limit and is removed. From the right the signs are mirrored.
    c.Transform().anchoredPosition.x = left ? 1999.0f : -1999.0f;
    world.Step(DT);
    EXPECT_NE(world.Resolve(id), nullptr);
    c.Transform().anchoredPosition.x = left ? 2000.0f : -2000.0f;
    world.Step(DT);
    EXPECT_EQ(world.Resolve(id), nullptr);
}

TEST_F(CreatureTest, TheBearsSpotFollowsPosNum) {
    const struct {
        int posNum;
        bool left, right;
    } cases[] = {{0, true, true}, {1, false, true}, {-1, true, false}};
    // Sixteen bears per case show which sides occur: 0 allows both, 1 only the right and -1 only
    // the left.
    for (const auto& c : cases) {
        bool left = false, right = false;
        for (int i = 0; i < 16; ++i) {
            Bear& bear = Make<Bear>(5);
            bear.posNum = c.posNum;
            bear.posY = -900;
            world.Step(DT);
            const eng::Vec2 at = bear.Transform().anchoredPosition;
            EXPECT_EQ(std::abs(at.x), 750.0f);
            EXPECT_EQ(at.y, -900.0f);
            (at.x < 0 ? left : right) = true;
            bear.GetObject().Destroy();
        }
        EXPECT_EQ(left, c.left) << "posNum " << c.posNum;
        EXPECT_EQ(right, c.right) << "posNum " << c.posNum;
    }
}

// A bird pays through its own event, with its reward; the plain touch of the base stays silent.
TEST_F(CreatureTest, ATouchedBirdOffersItsRewardAndNeverThePlainTouch) {
    Bird& bird = Make<Bird>(5);
    int plain = 0;
    int rewards = 0;
    // Bird declares its own onTouched, which hides the inherited one, so the base event is reached
    // only through a cast to Creature.
    eng::Subscription base = static_cast<Creature&>(bird).onTouched.Subscribe([&] { ++plain; });
    eng::Subscription reward = bird.onTouched.Subscribe([&](int, int, eng::Vec3) { ++rewards; });
    world.Step(DT);
    bird.Action();
    // The second touch must add nothing, which is why one reward is expected from two calls.
    bird.Action();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(plain, 0);
}

TEST_F(CreatureTest, APlainCreatureReactsToOneTouchOnly) {
    Bear& bear = Make<Bear>(5);
    int offers = 0;
    eng::Subscription link = bear.onTouched.Subscribe([&] { ++offers; });
    // Lets the bear start before it is touched.
    world.Step(DT);
    EXPECT_TRUE(bear.CanBeTouched());
    bear.Action();
    bear.Action();
    EXPECT_EQ(offers, 1);
    EXPECT_FALSE(bear.CanBeTouched());
}

}  // namespace
