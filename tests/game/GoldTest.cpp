// Rewards paid as flying coins: the split into coins, the credit on arrival, and no coin lost.
#include "GameFixture.h"
#include "ads/AdsManager.h"
#include "data/AssetManager.h"
#include "data/SavedProgress.h"
#include "engine/Text.h"
#include "popups/PopupManager.h"
#include "rules/ScConst.h"
#include "scenery/PoolingManager.h"

namespace {

// Pays rewards through the game and follows the money in three places: the live balance, the
// preference store and the recorded coin sounds. Coins move only while frames run, so a test pays,
// checks what is true at once, then lets time pass and checks the arrivals.
class GoldTest : public StartedGameFixture {
protected:
    int GoldClips() {
        const std::string& gold = AssetManager::gAssetManager->GetClips(ScConst::CLIP_GOLD)->path;
        int n = 0;
        for (const auto& p : platform.Audio().Plays()) n += p.clip == gold ? 1 : 0;
        return n;
    }
    void Pay(int amount) { Game().GetItem_Animation(ScConst::GOLD, amount, {0, 0, 0}); }
    // The -1 default tells a missing key from a stored zero.
    int Stored() { return world->GetPrefs().GetInt(SavedProgress::GOLD, -1); }
    float LongestFlight() { return Game().tuning.maxAnimDuration + 0.1f; }
};

// The counts agree with paying in hundreds, tens and ones: 1234 gives 12 + 3 + 4 = 19 coins, and
// 100 gives one.
TEST_F(GoldTest, ARewardFliesAsCoinsOfItsDigitsAndEachArrivalIsCredited) {
    const struct {
        int amount;
        int coins;
    } cases[] = {{1234, 19}, {7, 7}, {100, 1}, {0, 0}};
    for (const auto& c : cases) {
        platform.Audio().Clear();
        const int before = Game().gold;
        Pay(c.amount);
        EXPECT_EQ(Game().CoinsInFlight(), c.coins) << c.amount;
        EXPECT_EQ(Game().gold, before) << "coins in flight are not yet part of the balance";
        Seconds(LongestFlight());
        EXPECT_EQ(Game().CoinsInFlight(), 0);
        EXPECT_EQ(GoldClips(), c.coins) << "one gold sound and one display update per coin";
        EXPECT_EQ(Game().gold, before + c.amount);
        EXPECT_EQ(Stored(), before + c.amount);
    }
    // 1234 + 7 + 100 + 0 = 1341, so this also relies on a starting balance of zero.
    EXPECT_EQ(Scene().Find("txGold")->GetComponent<eng::Text>()->text, "1,341");
    for (const eng::Object* coin : PoolingManager::gPoolingManager->lGold) EXPECT_FALSE(coin->ActiveSelf());
}

TEST_F(GoldTest, TheVideoOfferWritesItsRewardAsTheGoldDisplayDoes) {
    const int reward = AdsManager::RewardGold(0);  // a fresh start plays the first level
    Game().SetGold(reward);
    Game().ShowAdPopUp();
    const eng::Object& offer = *PopupManager::gPopupManager->GetPopup(ScConst::ADS);
    EXPECT_EQ(offer.Find("txReward")->GetComponent<eng::Text>()->text,
              Scene().Find("txGold")->GetComponent<eng::Text>()->text);
}

TEST_F(GoldTest, TheBalanceStopsAtTheCap) {
    // 999989 + 100 would be 1000089, so the last part of the reward is dropped.
    Game().SetGold(999989);
    Pay(100);
    Seconds(LongestFlight());
    EXPECT_EQ(Game().gold, 999999);
    EXPECT_EQ(Stored(), 999999);
}

TEST_F(GoldTest, ACoinThatFindsNoFreePoolObjectIsCreditedAtOnce) {
    // An active pool object counts as taken. No frame runs after the payment, so the credit must
    // happen inside the call.
    for (eng::Object* coin : PoolingManager::gPoolingManager->lGold) coin->SetActive(true);
    const int before = Game().gold;
    Pay(25);
    EXPECT_EQ(Game().CoinsInFlight(), 0);
    EXPECT_EQ(Game().gold, before + 25);
    EXPECT_EQ(Stored(), before + 25);
}

TEST_F(GoldTest, CoinsInFlightWhenTheSceneEndsArePaidUnlessProgressWasReset) {
    const int before = Game().gold;
    Pay(321);
    // Two frames leave coins in the air when the scene is replaced.
    Frames(2);
    world->LoadScene("MenuScreen");
    Frames(1);
    EXPECT_EQ(Stored(), before + 321);

    world->LoadScene("Play");
    Frames(3);
    Pay(50);
    Frames(2);
    // The store is emptied while 50 gold is still flying; paying it at the scene's end would bring
    // the key back.
    SavedProgress(world->GetPrefs()).DeleteAll();
    world->LoadScene("MenuScreen");
    Frames(1);
    EXPECT_FALSE(world->GetPrefs().HasKey(SavedProgress::GOLD)) << "a reset stays a reset";
}

}  // namespace
