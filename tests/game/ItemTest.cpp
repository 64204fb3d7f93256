// The item manager: stocks and their store, presses, the torch, cooldowns and the found items.
#include <vector>

#include "GameFixture.h"
#include "data/AssetManager.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "items/ItemManager.h"
#include "rules/ScConst.h"

namespace {

// Drives the item manager directly for stock and timing rules, and through real taps where the
// button's own answer matters. Stocks, cooldown overlays and found flags are shared state that
// carries over between steps of a test, so many checks compare with a value read just before.
// Cooldowns, shakes and the torch advance only as frames run.
class ItemTest : public StartedGameFixture {
protected:
    // The level start's refresh of the buttons finishes a frame or two after the start.
    void SetUp() override {
        StartedGameFixture::SetUp();
        if (!IsSkipped()) Frames(3);
    }
    ItemManager& Items() { return *Game().itemManager; }
    int Stored(const char* key) { return world->GetPrefs().GetInt(key, -1); }
    // The overlay's fill doubles as the cooldown state: 1 when it has just begun, 0 when none is
    // left.
    eng::Image& Overlay(int n) { return *Items().imgCoolTime[static_cast<std::size_t>(n)]; }
    bool Pressable(int n) { return Items().btnItem[static_cast<std::size_t>(n)]->CanPress(); }
    void Give(int n, int count) { Items().AddItemCount(n, count); }
    // Counts button sounds since the recording was last cleared, so clear it before the press
    // under test.
    int Clicks() {
        const std::string& path = AssetManager::gAssetManager->GetClips(ScConst::CLIP_BTN)->path;
        int n = 0;
        for (const auto& p : platform.Audio().Plays()) n += p.clip == path ? 1 : 0;
        return n;
    }
};

TEST_F(ItemTest, AddingGivesAtLeastOneUnitAndIsStored) {
    struct Case {
        int added, expected;
    };
    const Case cases[] = {{0, 1}, {1, 1}, {-5, 1}, {10, 10}};
    for (const Case& c : cases) {
        // Read anew for each case, because the stock keeps what the earlier cases added.
        const int before = Items().GetItemCount(ScConst::PENGUIN);
        Give(ScConst::PENGUIN, c.added);
        EXPECT_EQ(Items().GetItemCount(ScConst::PENGUIN) - before, c.expected) << c.added;
        EXPECT_EQ(Stored("PENGUIN"), Items().GetItemCount(ScConst::PENGUIN)) << c.added;
    }
    EXPECT_TRUE(Pressable(ScConst::PENGUIN));
    EXPECT_TRUE(Items().txItemCount[ScConst::PENGUIN]->GetObject().ActiveSelf());
}

TEST_F(ItemTest, TheCooldownGuardRefusesFromOnePercent) {
    struct Case {
        float fill;
        bool spent;
    };
    // The bound itself still refuses: 0.01 spends nothing, while 0.0099 counts as finished and the
    // press goes through.
    const Case cases[] = {{0.01f, false}, {0.0099f, true}};
    for (const Case& c : cases) {
        Give(ScConst::SANTA, 1);
        const int before = Items().GetItemCount(ScConst::SANTA);
        // Set by hand, with no frame run before the press, so the fill is exactly the case's
        // value.
        Overlay(ScConst::SANTA).fillAmount = c.fill;
        Items().UseItem(ScConst::SANTA);
        EXPECT_EQ(before - Items().GetItemCount(ScConst::SANTA), c.spent ? 1 : 0) << c.fill;
        EXPECT_EQ(Overlay(ScConst::SANTA).fillAmount, c.spent ? 1.0f : c.fill)
            << "an accepted press restarts from full";
    }
}

// The result is 9999 and not 9998, so the limit applies to what remains after the unit is spent.
TEST_F(ItemTest, AUseClampsAStockAboveTheLimit) {
    Give(ScConst::SUN, 20000);
    Items().UseItem(ScConst::SUN);
    EXPECT_EQ(Items().GetItemCount(ScConst::SUN), 9999);
    EXPECT_EQ(Stored("SUN"), 9999);
}

TEST_F(ItemTest, AnEmptyPressShakesOnceAndSpendsNothing) {
    ASSERT_EQ(Items().GetItemCount(ScConst::TORCH), 0);
    Items().UseItem(ScConst::TORCH);
    EXPECT_TRUE(Items().clickDelay[ScConst::TORCH]);
    // Counted after the first press, so that the shake already running is part of the baseline.
    const std::size_t tweens = world->GetTweens().ActiveCount();
    Items().UseItem(ScConst::TORCH);
    EXPECT_EQ(world->GetTweens().ActiveCount(), tweens) << "the second press adds no shake";
    EXPECT_FALSE(Items().UsingTorch());
    EXPECT_EQ(Overlay(ScConst::TORCH).fillAmount, 0.0f) << "no cooldown starts";
    Seconds(0.3f);
    EXPECT_FALSE(Items().clickDelay[ScConst::TORCH]) << "the shake's end frees the button";
}

TEST_F(ItemTest, AButtonWithNoneLooksDisabledAndAnswersATap) {
    EXPECT_FALSE(Pressable(ScConst::TORCH)) << "found, but none at the level start";
    Items().SetItem(ScConst::SANTA, false);  // not found yet, as on the first levels
    // Changing the found entry alone is not enough here; this refresh brings the buttons in line,
    // and the frames after it let it finish.
    Items().CheckUsableItem();
    Frames(2);
    const eng::Object& button = Items().btnItem[ScConst::SANTA]->GetObject();
    const eng::Object& picture = Items().imgItem[ScConst::SANTA]->GetObject();
    // Checks the full answer of an item with no stock, for both reasons it can have none. The
    // recording is cleared first so that only this tap's click counts, and the closing wait lets
    // the shake end, since a running shake would swallow the next one.
    const auto answersEmpty = [&](const char* when) {
        EXPECT_FALSE(Pressable(ScConst::SANTA)) << when;
        EXPECT_LT(DrawnTint(button).a, 1.0f) << when << ": the frame is dimmed";
        EXPECT_LT(DrawnTint(picture).a, 1.0f) << when << ": and the picture on it";
        platform.Audio().Clear();
        TapOn(button);
        EXPECT_EQ(Clicks(), 1) << when;
        EXPECT_TRUE(Items().clickDelay[ScConst::SANTA]) << when << ": the picture shakes";
        EXPECT_EQ(Overlay(ScConst::SANTA).fillAmount, 0.0f) << when << ": no cooldown starts";
        Seconds(0.3f);
    };
    answersEmpty("not found yet");

    Give(ScConst::SANTA, 1);
    EXPECT_EQ(DrawnTint(picture), eng::Color::White()) << "a usable button is drawn as it is";
    TapOn(button);  // spends the last unit: the cooldown's wedge says why the button waits
    ASSERT_EQ(Items().GetItemCount(ScConst::SANTA), 0);
    platform.Audio().Clear();
    // The stock is empty here too, but the running cooldown takes precedence over the empty
    // answer, so there is neither click nor shake.
    TapOn(button);
    EXPECT_EQ(Clicks(), 0) << "a press in the cooldown stays silent";
    EXPECT_FALSE(Items().clickDelay[ScConst::SANTA]);

    // Outlasts the whole cooldown, after which the same empty stock must answer a tap again.
    Seconds(static_cast<float>(Items().GetCoolTime(ScConst::SANTA)) + 0.2f);
    answersEmpty("run out, after the cooldown");
}

TEST_F(ItemTest, TheTorchDoublesDamageAndStandsStillThroughAClear) {
    Give(ScConst::TORCH, 1);
    // A two second burn, counted only outside a clear: 0.5 s, then 3 s frozen, then 1.4 s makes
    // 1.9 s and still burns; 0.2 s more makes 2.1 s and it is out.
    Items().duration[0] = 2;
    Items().UseItem(ScConst::TORCH);
    ASSERT_TRUE(Items().UsingTorch());
    EXPECT_EQ(Game().TorchValue(), 2.0f);
    Seconds(0.5f);
    // Stands in for a clear in progress without running the clear's steps, which would change the
    // level.
    Game().isAction = true;
    const float burnt = Items().durationTimer[0];
    Seconds(3.0f);
    EXPECT_EQ(Items().durationTimer[0], burnt);
    EXPECT_TRUE(Items().UsingTorch());
    Game().isAction = false;
    Seconds(1.4f);
    EXPECT_TRUE(Items().UsingTorch());
    Seconds(0.2f);
    EXPECT_FALSE(Items().UsingTorch());
    EXPECT_EQ(Game().TorchValue(), 1.0f);
}

TEST_F(ItemTest, CoolTimeTruncatesAndAZeroDelayEndsTheFrameAfter) {
    Items().cooltime_Sun = 7.9f;
    EXPECT_EQ(Items().GetCoolTime(ScConst::SUN), 7);
    // An id that has no cooldown gives -1.
    EXPECT_EQ(Items().GetCoolTime(ScConst::GOLD), -1);

    Give(ScConst::PENGUIN, 1);
    Items().CoolTime(ScConst::PENGUIN, 0);
    EXPECT_FALSE(Pressable(ScConst::PENGUIN));
    Frames(1);
    EXPECT_EQ(Overlay(ScConst::PENGUIN).fillAmount, 0.0f);
    EXPECT_FALSE(Pressable(ScConst::PENGUIN)) << "the end is noticed the frame after the overlay empties";
    Frames(1);
    EXPECT_TRUE(Pressable(ScConst::PENGUIN));

    Items().CoolTime(ScConst::SANTA, 0);
    // Both the delay and the frame's time are zero, so emptying the overlay must not depend on
    // time having advanced.
    world->Step(0.0f);
    EXPECT_EQ(Overlay(ScConst::SANTA).fillAmount, 0.0f) << "a frame of no time still empties it";
}

TEST_F(ItemTest, ACooldownEmptiesLinearly) {
    Give(ScConst::SANTA, 1);
    Items().CoolTime(ScConst::SANTA, 3);
    Seconds(1.5f);
    // The tolerance of 0.02 is 0.06 s of a three second cooldown, a little over three frames.
    EXPECT_NEAR(Overlay(ScConst::SANTA).fillAmount, 0.5f, 0.02f);
    Seconds(1.5f);
    // The button is freed one frame after the overlay empties, hence the extra frame.
    Frames(1);
    EXPECT_TRUE(Pressable(ScConst::SANTA));
}

// Being found and being in stock are separate: three units of an item not found stay locked, with
// a blank count. The five second cooldown easily outlasts the two frames of the refresh.
TEST_F(ItemTest, ALevelStartLocksItemsNotFoundAndKeepsACooldownRunning) {
    Give(ScConst::SANTA, 3);
    Give(ScConst::PENGUIN, 3);
    Items().SetItem(ScConst::SANTA, false);
    Items().SetItem(ScConst::PENGUIN, true);
    Items().CoolTime(ScConst::PENGUIN, 5);
    Items().CheckUsableItem();
    Frames(2);
    EXPECT_FALSE(Pressable(ScConst::SANTA));
    EXPECT_EQ(Items().txItemCount[ScConst::SANTA]->text, "");
    EXPECT_FALSE(Pressable(ScConst::PENGUIN)) << "still cooling down";
    EXPECT_EQ(Items().txItemCount[ScConst::PENGUIN]->text, "3");
}

TEST_F(ItemTest, CountsSurviveARestart) {
    Give(ScConst::TORCH, 4);
    Give(ScConst::SUN, 2);
    // Start builds the new world before it lets go of the old one, so without this reset two
    // worlds would exist at once on the same preference file.
    world.reset();
    Start();
    EXPECT_EQ(Items().GetItemCount(ScConst::TORCH), 4);
    EXPECT_EQ(Items().GetItemCount(ScConst::SUN), 2);
    EXPECT_FALSE(Items().UsingTorch());
}

TEST_F(ItemTest, TheWeightedDrawFollowsTheWeights) {
    const std::vector<int> halves{50, 50, 0, 0};
    int firsts = 0;
    // Walks through each possible draw once instead of drawing at random, so the result is exact:
    // of 0 to 99, half must land in slot 0.
    for (int r = 0; r < ItemManager::WeightSum(halves, 2); ++r) firsts += ItemManager::SlotOfDraw(halves, 2, r) == 0;
    EXPECT_EQ(firsts, 50);

    // The weights add up to 15, and slots of weight zero must not come up for any of those draws.
    const std::vector<int> gaps{0, 10, 0, 5};
    for (int r = 0; r < ItemManager::WeightSum(gaps, 4); ++r) {
        const int slot = ItemManager::SlotOfDraw(gaps, 4, r);
        EXPECT_TRUE(slot == 1 || slot == 3) << r;
    }
}

TEST_F(ItemTest, TheHighestFoundFlagSetsTheSlotsInPlay) {
    ClientData& flags = *ClientData::gClientData;
    // The flags in the client data and the manager's own found entries are two records; this
    // clears only the flags, so the two can be set apart below.
    for (int f = ClientData::GET_ITEM__TORCH; f <= ClientData::GET_ITEM__SUN; ++f) flags.SetClientData(f, false);
    EXPECT_EQ(ItemManager::SlotsInPlay(), 0);
    Items().SetItem(ScConst::SANTA, true);
    EXPECT_EQ(Items().GetItemPercent(), -1) << "found in the scene but not in the flags gives gold";
    flags.SetClientData(ClientData::GET_ITEM__SUN, true);
    // One flag is enough: with only the last one set, the slots before it are in play as well.
    EXPECT_EQ(ItemManager::SlotsInPlay(), 4);
    Items().SetGetItem();
    EXPECT_TRUE(Items().IsGetItem(ScConst::SANTA)) << "SetGetItem never clears an entry";
}

// Does not start the scene in SetUp, so that a test can seed the store first.
class ItemLoadTest : public GameFixture {};

// A count below zero becomes 0 and one above the limit becomes 9999; the log line names the key
// and the old value.
TEST_F(ItemLoadTest, StoredCountsOutsideTheRangeAreRepairedWithALogLine) {
    SeeAllTutorials();
    Start([](eng::World& w) {
        w.GetPrefs().SetInt("SANTA", -3);
        w.GetPrefs().SetInt("PENGUIN", 20000);
    });
    EXPECT_EQ(Game().itemManager->GetItemCount(ScConst::SANTA), 0);
    EXPECT_EQ(Game().itemManager->GetItemCount(ScConst::PENGUIN), 9999);
    EXPECT_TRUE(eng::Log::Contains("saved \"SANTA\" was -3"));
    EXPECT_TRUE(eng::Log::Contains("saved \"PENGUIN\" was 20000"));
}

}  // namespace
