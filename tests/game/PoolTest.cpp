// The effect pools: made once, lent lowest-first, and back by themselves after their time out.
#include "GameFixture.h"
#include "engine/Image.h"
#include "scenery/PoolingManager.h"
#include "scenery/ScDestroy.h"
#include "scenery/ScEnable.h"

namespace {

class PoolTest : public StartedGameFixture {
protected:
    PoolingManager& Pools() { return *PoolingManager::gPoolingManager; }
    // Read from the copy itself, so the timed tests below follow whatever delay each effect is set
    // up with instead of a fixed number.
    static float DelayOf(const eng::Object& o) { return o.GetComponent<ScEnable>()->Delay; }
    // Counts the object itself plus everything below it, by recursion: a leaf gives 1, and a
    // parent with two leaves gives 3.
    static std::size_t CountObjects(const eng::Object& o) {
        std::size_t n = 1;
        for (std::size_t i = 0; i < o.ChildCount(); ++i) n += CountObjects(*o.Child(i));
        return n;
    }
    // Both roots are summed, so an object that merely moves between the scene and the persistent
    // root leaves the total unchanged.
    std::size_t ObjectsInPlay() { return CountObjects(Scene()) + CountObjects(world->PersistentRoot()); }
};

// Effects and coins come from the pools: a rub, its sparks and a payment of gold make no object.
TEST_F(PoolTest, RubbingAndPayingGoldCreateAndDestroyNothing) {
    const std::size_t before = ObjectsInPlay();
    auto& pointer = platform.Pointer();
    pointer.Down(0, {300, 900});
    for (int step = 1; step <= 20; ++step) {
        // Odd steps go to x = 340 and even ones back to 300, so each of the 20 frames sees a 40
        // pixel move and none is a finger at rest.
        pointer.Move(0, {300.0f + static_cast<float>(step % 2) * 40.0f, 900});
        Frames(1);
    }
    pointer.Up(0, {300, 900});
    Game().GetItem_Animation(ScConst::GOLD, 345, {0, 0, 0});
    // The coins need time to land before the gold is read.
    Seconds(2);
    EXPECT_GT(Game().gold, 0) << "the coins landed";
    EXPECT_EQ(ObjectsInPlay(), before);
}

// The clear takes the block's other children away; the pooled sparkles lent to its shine stay.
TEST_F(PoolTest, ALevelClearLeavesEveryPooledCopyAlive) {
    // Ids are kept, not pointers: a destroyed copy would leave a dangling pointer, while its id
    // can still be asked for and resolves to null.
    std::vector<eng::ObjectId> pooled;
    const auto add = [&](const PoolingManager::Pool& pool) {
        for (const eng::Object* o : pool) pooled.push_back(o->Id());
    };
    PoolingManager& p = Pools();
    for (const auto& [kind, pool] : p.lEffTouch_Normal) add(pool);
    for (const auto& [kind, pool] : p.lEffTouch_Special) add(pool);
    for (const PoolingManager::Pool* pool : {&p.lEffTouch_Fever, &p.lEffTouch_Light, &p.lEffTouch_Bat_Normal,
                                             &p.lEffTouch_Bat_Special, &p.lEffTouch_Bird, &p.lGold}) {
        add(*pool);
    }
    // With an empty list the final loop would check nothing and the test would pass without
    // proving anything.
    ASSERT_FALSE(pooled.empty());
    Seconds(4);  // sparkles have landed on the shine by now
    Game().ActionClearGame();
    Seconds(2);
    for (const eng::ObjectId id : pooled) EXPECT_NE(world->Resolve(id), nullptr);
}

TEST_F(PoolTest, EveryPoolIsFilledOnceWithInactiveCopies) {
    PoolingManager& p = Pools();
    const struct {
        // A reference, so the checks look at the manager's own pools and not at copies of them.
        const PoolingManager::Pool& pool;
        std::size_t size;
    } pools[] = {
        {p.lEffTouch_Normal.at(0), 50}, {p.lEffTouch_Normal.at(1), 50},
        {p.lEffTouch_Normal.at(2), 50}, {p.lEffTouch_Special.at(0), 50},
        {p.lEffTouch_Fever, 50},        {p.lEffTouch_Light, 1},
        {p.lEffTouch_Bat_Normal, 10},   {p.lEffTouch_Bat_Special, 10},
        {p.lEffTouch_Bird, 10},         {p.lGold, 1000},
    };
    std::size_t total = 0;
    for (const auto& c : pools) {
        ASSERT_EQ(c.pool.size(), c.size);
        total += c.size;
        for (const eng::Object* o : c.pool) {
            EXPECT_FALSE(o->ActiveSelf());
            // Idle copies hang under the pooling object, which is also where a returned effect has
            // to end up.
            EXPECT_EQ(o->Parent(), p.pooling);
            EXPECT_GT(DelayOf(*o), 0.0f) << o->Name();
        }
    }
    // 3 * 50 normal, 50 special, 50 fever, 1 light, 3 * 10 for bats and birds, and 1000 coins make
    // 1281.
    EXPECT_EQ(total, 1281u);
}

TEST_F(PoolTest, AnExhaustedPoolLendsNothingAndThenTheLowestFreeCopy) {
    const PoolingManager::Pool& pool = Pools().lEffTouch_Normal.at(0);
    eng::Object* first = Pools().GetTouchEff(0);
    // Lending does not mark a copy as taken. Only its active flag does, so a caller has to
    // activate what it got before asking for another.
    EXPECT_EQ(first, Pools().GetTouchEff(0)) << "a copy not yet activated is lent again";
    for (eng::Object* o : pool) o->SetActive(true);
    EXPECT_EQ(Pools().GetTouchEff(0), nullptr);
    EXPECT_EQ(Pools().GetTouchEff(3), nullptr) << "a kind without a pool lends nothing";
    // The higher index is freed first, so getting copy 7 shows that the lowest free place wins and
    // not the one freed earliest.
    pool[31]->SetActive(false);
    pool[7]->SetActive(false);
    EXPECT_EQ(Pools().GetTouchEff(0), pool[7]);

    eng::Object* light = Pools().GetTouchEffLight();
    ASSERT_NE(light, nullptr);
    light->SetActive(true);
    EXPECT_EQ(Pools().GetTouchEffLight(), nullptr) << "the light pool holds one strike";
}

TEST_F(PoolTest, AReturnedEffectLiesUnderThePoolWhereItsCallerLeftIt) {
    eng::Object* eff = Pools().GetTouchEffBatNormal();  // a bat flaps without changing its scale
    eng::Object& ice = *Scene().Find("imgIcePrev");
    eff->SetParent(ice, true);
    // Placed after the change of parent, so these are coordinates relative to the ice.
    eff->Transform().SetLocalPosition({120, -80, -200});
    eff->Transform().localScale = {2, 2, 1};
    eff->SetActive(true);
    // The world position is noted while the effect still hangs under the ice. The return changes
    // its parent, so local values could not be compared afterwards.
    const eng::Vec3 placed = eff->Transform().Position();
    Seconds(DelayOf(*eff) * 0.5f);
    EXPECT_TRUE(eff->ActiveSelf());
    // The two waits add up to the full delay plus 0.05 s, a small margin for the frame in which
    // the return happens.
    Seconds(DelayOf(*eff) * 0.5f + 0.05f);
    EXPECT_FALSE(eff->ActiveSelf());
    EXPECT_EQ(eff->Parent(), Pools().pooling);
    EXPECT_NEAR(eff->Transform().Position().x, placed.x, 1e-3f);
    EXPECT_NEAR(eff->Transform().Position().y, placed.y, 1e-3f);
    // A local scale of 2 under the ice means twice the ice's world scale, and that has to survive
    // the move back under the pool.
    EXPECT_NEAR(eff->Transform().LossyScale().x, ice.Transform().LossyScale().x * 2.0f, 1e-6f);
}

TEST_F(PoolTest, AnEarlyDeactivationCancelsTheReturnAndTheNextActivationRestartsIt) {
    eng::Object* eff = Pools().GetTouchEffBatNormal();
    const float delay = DelayOf(*eff);
    eff->SetActive(true);
    Seconds(delay * 0.75f);
    eff->SetActive(false);
    eff->SetActive(true);
    // Now 1.5 delays have passed since the first activation, whose return was due at 1.0, but only
    // 0.75 since the second. The copy goes at 1.75, which the last wait just passes.
    Seconds(delay * 0.75f);
    EXPECT_TRUE(eff->ActiveSelf()) << "the first activation's return was cancelled";
    Seconds(delay * 0.25f + 0.05f);
    EXPECT_FALSE(eff->ActiveSelf());
}

TEST_F(PoolTest, AOneOffEffectGoesWithItsChildrenAfterItsDelay) {
    eng::Object& banner = Scene().CreateChild("banner");
    // Deactivated before the component is added, so the full second that follows, twice the delay,
    // must not count.
    banner.SetActive(false);
    banner.CreateChild("rays");
    banner.AddComponent<ScDestroy>().Delay = 0.5f;
    Seconds(1.0f);
    EXPECT_NE(Scene().Find("banner"), nullptr) << "the clock starts at activation";
    banner.SetActive(true);
    Seconds(0.4f);
    EXPECT_NE(Scene().Find("rays"), nullptr);
    // 0.4 s and 0.2 s after activation make 0.6 s, just past the delay of 0.5 s.
    Seconds(0.2f);
    EXPECT_EQ(Scene().Find("banner"), nullptr);
    EXPECT_EQ(Scene().Find("rays"), nullptr);
}

// The light glove deals its tick damage exactly while its one strike shows: a strike, then
// Delay seconds of damage, then none until the next strike.
TEST_F(PoolTest, TheLightGloveDamagesOnlyWhileItsStrikeShows) {
    Game().nowHand = 6;
    // Equal bounds leave no spread, so each damaging tick takes exactly 10.
    Game().tuning.minLightValue = Game().tuning.maxLightValue = 10;
    Game().tuning.minCreateLightDelay = Game().tuning.maxCreateLightDelay = 100.0f;  // one strike in this test
    // Negative damage adds hit points, enough that the block cannot run out while the ticks are
    // counted.
    Game().DamageOnce(-1000000);
    // Far beyond the 100 set as the delay between strikes, so the first one is due at once.
    Game().createLightTimer = 1000.0f;
    auto& pointer = platform.Pointer();
    pointer.Down(0, {300, 900});
    Frames(1);
    pointer.Move(0, {301, 900});  // a rub of value 0: only the strike can hurt
    Frames(1);
    pointer.Up(0, {301, 900});
    ASSERT_TRUE(Pools().LightStrikeShowing());
    const float delay = DelayOf(*Pools().lEffTouch_Light.front());
    int damagingTicks = 0;
    // Runs on well past the strike, so ticks that continued after it would be counted too.
    for (int i = 0; i < 200; ++i) {
        const int before = Game().GetResHp();
        Frames(1);
        if (Game().GetResHp() < before) {
            EXPECT_EQ(before - Game().GetResHp(), 10);
            ++damagingTicks;
        }
    }
    // At 60 frames a second a strike of 0.5 s would give 30 ticks. One either way is allowed for
    // the frames at its edges.
    EXPECT_NEAR(damagingTicks, delay * 60.0f, 1.0f);
    EXPECT_FALSE(Pools().LightStrikeShowing());

    // A pool that was never filled shows no strike, so it deals no damage either.
    Pools().lEffTouch_Light.clear();
    const int before = Game().GetResHp();
    Frames(60);
    EXPECT_EQ(Game().GetResHp(), before);
}

}  // namespace
