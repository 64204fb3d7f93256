// The rewarded video: the events in order, the band's reward for a watched video and nothing for a
// skipped one, the play scene standing still under it, one set of handlers at a time, and no retry
// after a failed load.
#include <nlohmann/json.hpp>

#include <sstream>

#include "ads/AdsManager.h"
#include "ads/HouseAdPlayer.h"
#include "creatures/Creature.h"
#include "dev/ScriptRunner.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "game/GameFixture.h"
#include "items/ItemManager.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"

namespace {

// The network is a static choice that outlives the scene, so each test sets it before Start and
// TearDown puts it back to House; otherwise a test run with None or Fail would hand its choice to
// the next one.
class AdsTest : public GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        AdsManager::network = AdsManager::Network::House;
    }
    void StartAtLevel(int level, AdsManager::Network network = AdsManager::Network::House) {
        AdsManager::network = network;
        SeeAllTutorials();
        eng::Log::SetVerbose(true);
        Start([level](eng::World& w) { w.GetPrefs().SetInt("LEVEL", level); },
              [](GameManager& g) {
                  // Delays of 1000 seconds keep creatures from coming by themselves during a test,
                  // so the ones it finds are the ones it made.
                  g.tuning.minCreateAdsDelay = g.tuning.maxCreateAdsDelay = g.tuning.minCreateDelay =
                      g.tuning.maxCreateDelay = 1000;
              });
        Frames(1);  // the first video loads a frame after the request
        // Clearing after that load drops its lines too: what a test counts later starts with its
        // own video.
        eng::Log::ClearRecent();
    }
    AdsManager& Ads() { return *AdsManager::gAdsManager; }
    HouseAdPlayer& Player() { return *Scene().GetComponentInChildren<HouseAdPlayer>(); }
    // Counts lines, not occurrences, among those logged since the last clear.
    int LinesWith(std::string_view fragment) {
        int n = 0;
        for (const auto& line : eng::Log::Recent()) n += line.text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    // Coins may still be in flight when a video ends, so gold is compared only after the longest
    // flight and a small margin.
    void WaitForCoins() { Seconds(Game().tuning.maxAnimDuration + 0.2f); }
    std::ostringstream out;
};

TEST(AdsReward, OneThousandMoreForEveryBandOfFifteenLevels) {
    const struct {
        int level;
        int gold;
    } cases[] = {{0, 1000}, {14, 1000}, {15, 2000}, {44, 3000}, {75, 6000}, {89, 6000}};
    // The expected gold is (level / 15 + 1) * 1000 with whole division: 14 / 15 = 0 gives 1000, 15
    // / 15 = 1 gives 2000, 89 / 15 = 5 gives 6000. Levels 14 and 15 stand on either side of a
    // band's edge.
    for (const auto& c : cases) EXPECT_EQ(AdsManager::RewardGold(c.level), c.gold) << c.level;
}

TEST_F(AdsTest, AVideoWatchedToItsEndPaysTheBandAndHidesTheAdCreature) {
    const struct {
        int level;
        int gold;
    } cases[] = {{14, 1000}, {15, 2000}, {89, 6000}};
    for (const auto& c : cases) {
        StartAtLevel(c.level);
        // The ad creature's number is the band counted from one: level 14 makes creature 1, level
        // 15 creature 2, level 89 creature 6.
        Game().CreateCreature(c.level / ScConst::LEVELS_PER_BAND + 1, -1);
        Frames(1);
        ASSERT_TRUE(Player().IsLoaded());
        const int before = Game().gold;
        Ads().ShowRewardBasedVideo();
        Frames(2);
        EXPECT_TRUE(Player().IsShowing());
        EXPECT_TRUE(world->IsPaused(Game().GetObject())) << "the play scene is paused under the video";
        Seconds(HouseAdPlayer::DURATION + 0.1f);
        EXPECT_FALSE(Player().IsShowing());
        EXPECT_FALSE(world->IsPaused(Game().GetObject()));
        // The event's own amount is 1 coin whatever the level; the gold paid comes from the band,
        // as checked below.
        EXPECT_EQ(LinesWith("HandleRewardBasedVideoRewarded event received for 1 coins"), 1);
        WaitForCoins();
        EXPECT_EQ(Game().gold, before + c.gold) << c.level;
        std::vector<Creature*> creatures;
        Scene().GetComponentsInChildren(creatures);
        for (Creature* creature : creatures)
            EXPECT_FALSE(creature->GetObject().ActiveSelf()) << "the ad creature is hidden";
    }
}

// Under the video the play scene stands still, whatever was under way: creatures crossing and
// due to come, a penguin, fever, the gauge draining, an item cooling down, coins in flight. The
// snapshot just before the video's end is the one before it but for the frame and the video; then
// the scene carries on from there and the reward comes on top of the coins that were flying.
TEST_F(AdsTest, ThePlaySceneStandsStillUnderAWatchedVideoAndCarriesOnAfter) {
    // StartAtLevel would hold every creature back for 1000 seconds, while this test needs one
    // falling due during the video, so it starts the game with its own delays.
    SeeAllTutorials();
    Start([](eng::World& w) { w.GetPrefs().SetInt("LEVEL", 20); },
          [](GameManager& g) {
              g.tuning.minCreateDelay = g.tuning.maxCreateDelay = 2;  // a bird would come every 2 s
              g.tuning.minCreateAdsDelay = g.tuning.maxCreateAdsDelay = 1000;
          });
    Game().CreateCreature(ScConst::BIRD, -1);
    Game().CreateCreature(2, -1);  // the band's ad creature, with a life of its own
    Game().CreateItem(ScConst::PENGUIN);
    Game().Fever();
    Game().rubTimer = 5;
    Game().itemManager->CoolTime(ScConst::SUN, 10);
    // An odd sum such as 111 stays visible beside a reward in whole thousands, so the final total
    // shows whether both were paid, and once each.
    Game().GetItem_Animation(ScConst::GOLD, 111, {});
    Frames(20);
    ScriptRunner runner(platform, *world, out);
    // The frame number goes on counting under the video, so it is dropped before snapshots are
    // compared.
    const auto snapshot = [&runner] {
        nlohmann::json j = nlohmann::json::parse(runner.Snapshot());
        j.erase("frame");
        return j;
    };
    nlohmann::json before = snapshot();
    // These make sure there is something to stand still; without them two snapshots of an idle
    // scene would match as well.
    ASSERT_EQ(before["video"], "loaded");
    ASSERT_GE(before["creatures"].size(), 3u);
    ASSERT_TRUE(before["isFever"].get<bool>());
    ASSERT_GT(before["coinsInFlight"].get<int>(), 0);

    Ads().ShowRewardBasedVideo();
    // Half a second short of the end, so the video is still showing when the snapshot is taken.
    Seconds(HouseAdPlayer::DURATION - 0.5f);
    nlohmann::json under = snapshot();
    EXPECT_EQ(under["video"], "showing");
    // The video's state has to differ, loaded before and showing now, so it leaves both sides and
    // all the rest must be equal.
    before.erase("video");
    under.erase("video");
    EXPECT_EQ(under, before) << "changed under the video: " << nlohmann::json::diff(before, under).dump();

    // This ends 0.1 seconds past the video's length, which leaves the scene a few frames to move
    // on.
    Seconds(0.6f);
    const nlohmann::json after = snapshot();
    EXPECT_EQ(after["video"], "loaded");
    EXPECT_LT(after["feverTimeLeft"].get<float>(), under["feverTimeLeft"].get<float>()) << "fever runs on";
    EXPECT_NE(after["creatures"][0]["x"], under["creatures"][0]["x"]) << "the bird flies on";
    WaitForCoins();
    // Level 20 is in the second band, so the total is the gold before plus 111 plus 2000.
    EXPECT_EQ(Game().gold, before["gold"].get<int>() + 111 + AdsManager::RewardGold(20));
}

// The offer's button plays a loaded video and closes the offer; with no video it only closes.
TEST_F(AdsTest, TheOffersButtonPlaysTheLoadedVideoAndClosesTheOffer) {
    for (const bool loaded : {true, false}) {
        StartAtLevel(0, loaded ? AdsManager::Network::House : AdsManager::Network::None);
        PopupManager& popups = *PopupManager::gPopupManager;
        popups.ShowPopup(ScConst::ADS);
        popups.GetPopup(ScConst::ADS)->Find("btnAds")->GetComponent<eng::Button>()->Press();
        Frames(2);
        EXPECT_FALSE(popups.IsOpenPopup()) << loaded;
        const RewardedVideo* video = Ads().Video();
        // With the None network there may be no video object at all; the null check then makes the
        // left side false, which is what the second round expects.
        EXPECT_EQ(video && video->IsShowing(), loaded);
    }
}

TEST_F(AdsTest, TheEventsArriveInOrderAndTheNextVideoLoadsWithOneSetOfHandlers) {
    StartAtLevel(0);
    Ads().ShowRewardBasedVideo();
    Seconds(HouseAdPlayer::DURATION + 0.1f);
    // The next video is requested at the close and needs a frame to load, so its Loaded event is
    // waited for here.
    Frames(2);
    std::vector<std::string> events;
    for (const auto& line : eng::Log::Recent()) {
        // rfind with position 0 matches only at the start of the line. The cut at the first space
        // turns "HandleRewardBasedVideoRewarded event received for 1 coins" into the bare event
        // name.
        if (line.text.rfind("HandleRewardBasedVideo", 0) == 0)
            events.push_back(line.text.substr(0, line.text.find(' ')));
    }
    const std::vector<std::string> expected = {"HandleRewardBasedVideoOpened", "HandleRewardBasedVideoStarted",
                                               "HandleRewardBasedVideoRewarded", "HandleRewardBasedVideoClosed",
                                               "HandleRewardBasedVideoLoaded"};
    EXPECT_EQ(events, expected);
    EXPECT_TRUE(Player().IsLoaded());
    // Two requests have been made by now, so handlers added without removing the old ones would
    // show here as more than 7, and as 2 on each event below.
    EXPECT_EQ(Ads().AttachedHandlers(), 7u);
    EXPECT_EQ(Player().onAdClosed.ActiveCount(), 1u);
    EXPECT_EQ(Player().onAdRewarded.ActiveCount(), 1u);
}

// Closed early by its button or by Escape, the video ends the same way.
TEST_F(AdsTest, ASkippedVideoPaysNothingAndTheAdCreatureStays) {
    for (const bool byEscape : {false, true}) {
        StartAtLevel(20);
        Game().CreateCreature(2, -1);
        Frames(2);
        const int before = Game().gold;
        Ads().ShowRewardBasedVideo();
        Seconds(3);
        eng::Object* close = Scene().Find("btnAdClose");
        ASSERT_NE(close, nullptr) << "the close button shows from the start";
        if (byEscape) {
            platform.PressKey(eng::Key::Escape);
        } else {
            close->GetComponent<eng::Button>()->OnClick().Invoke();
        }
        Frames(1);
        EXPECT_FALSE(Player().IsShowing()) << byEscape;
        EXPECT_EQ(Scene().Find("HouseAd"), nullptr);
        // The wait matters although nothing should come: a reward paid by mistake could still be
        // in flight and would be missed by an immediate comparison.
        WaitForCoins();
        EXPECT_EQ(Game().gold, before) << byEscape;
        // The other event names contain "RewardBased" but not "Rewarded", so this fragment singles
        // out the reward event.
        EXPECT_EQ(LinesWith("Rewarded"), 0);
        EXPECT_EQ(LinesWith("HandleRewardBasedVideoClosed event received"), 1);
        std::vector<Creature*> creatures;
        Scene().GetComponentsInChildren(creatures);
        ASSERT_EQ(creatures.size(), 1u);
        EXPECT_TRUE(creatures[0]->GetObject().ActiveSelf());
        EXPECT_TRUE(Player().IsLoaded()) << "the next video is requested after the close";
    }
}

TEST_F(AdsTest, TheCountdownFallsFromFifteen) {
    StartAtLevel(0);
    Ads().ShowRewardBasedVideo();
    Frames(1);
    auto countdown = [&] { return Scene().Find("txAdCountdown")->GetComponent<eng::Text>()->text; };
    EXPECT_EQ(countdown(), "15");
    // About 4.5 seconds remain and the text says 5, so the countdown rounds up. Stopping at the
    // half second keeps the check away from the moment the number changes.
    Seconds(10.5f);
    EXPECT_EQ(countdown(), "5");
}

TEST_F(AdsTest, AFailedLoadIsLoggedOnceAndNotRetried) {
    // Started without StartAtLevel, whose clearing of the log after the first frame could remove
    // the very failure line counted below.
    eng::Log::SetVerbose(true);
    AdsManager::network = AdsManager::Network::Fail;
    Start();
    // Two seconds leave time for a retry to show up in the log, if there were one.
    Seconds(2);
    Ads().ShowRewardBasedVideo();
    Frames(2);
    EXPECT_EQ(LinesWith(std::string("HandleRewardBasedVideoFailedToLoad event received with message: ") +
                        AdsManager::FAIL_MESSAGE),
              1);
    // The shorter fragment matches every video event, so the failure line must be the only one of
    // them.
    EXPECT_EQ(LinesWith("HandleRewardBasedVideo"), 1) << "no retry, and showing does nothing";
    EXPECT_FALSE(Ads().Video()->IsLoaded());
}

TEST_F(AdsTest, TestModeAsksForTheTestAdUnit) {
    StartAtLevel(0);
    EXPECT_EQ(Ads().LastAdUnit(), Ads().rewardID.ANDROID);
    Ads().testMode = true;
    // Changing testMode alone does not alter the unit already asked for; a new request is made so
    // that the mode takes effect. The first video is already loaded by then, which also tests a
    // request on top of another.
    Ads().RequestRewardBasedVideo();
    EXPECT_EQ(Ads().LastAdUnit(), AdsManager::TEST_AD_UNIT);
    EXPECT_EQ(Ads().AttachedHandlers(), 7u) << "a second request replaces the handlers, it does not add to them";
    EXPECT_EQ(Player().onAdLoaded.ActiveCount(), 1u);
}

}  // namespace
