// The coins a gold reward flies as, a bird's reward, and a watched video's gold.
#include <gtest/gtest.h>

#include "rules/Rewards.h"

namespace {

// Checks the reward rules with fixed inputs: gold split into coins, a bird's roll and gold range,
// and a video's pay by level. The split takes the largest worth first and puts no cap on the
// hundreds, so 1234 becomes 12, 3 and 4.
TEST(Rewards, GoldFliesAsCoinsOfThreeWorths) {
    const struct {
        int gold, hundreds, tens, ones;
    } cases[] = {{0, 0, 0, 0}, {7, 0, 0, 7}, {10, 0, 1, 0}, {99, 0, 9, 9}, {100, 1, 0, 0}, {1234, 12, 3, 4}};
    for (const auto& c : cases) {
        const rules::CoinSplit s = rules::SplitCoins(c.gold);
        EXPECT_EQ(s.hundreds, c.hundreds) << c.gold;
        EXPECT_EQ(s.tens, c.tens) << c.gold;
        EXPECT_EQ(s.ones, c.ones) << c.gold;
        // COIN_WORTHS must stay ordered from largest to smallest to match the split's fields.
        EXPECT_EQ(s.hundreds * rules::COIN_WORTHS[0] + s.tens * rules::COIN_WORTHS[1] + s.ones * rules::COIN_WORTHS[2],
                  c.gold)
            << "no coin lost or made";
    }
}

TEST(Rewards, ABirdCarriesAnItemOnAHighRollElseHalfTheLevelsGold) {
    EXPECT_FALSE(rules::BirdCarriesItem(0));
    EXPECT_FALSE(rules::BirdCarriesItem(94));
    EXPECT_TRUE(rules::BirdCarriesItem(95));
    EXPECT_TRUE(rules::BirdCarriesItem(99));
    // Each bound is halved and cut to whole gold: 5.5 to 5 and 10.5 to 10.
    const rules::GoldRange range = rules::BirdGold(11.0f, 21.0f);
    EXPECT_EQ(range.min, 5);
    EXPECT_EQ(range.end, 10);
}

TEST(Rewards, AVideoPaysMoreInEachBand) {
    // Pay rises by 1000 every 15 levels: 44 / 15 is 2, which pays 3000.
    const struct { int level, gold; } cases[] = {{0, 1000}, {14, 1000}, {15, 2000}, {44, 3000}, {75, 6000}, {89, 6000}};
    for (const auto& c : cases) EXPECT_EQ(rules::AdRewardGold(c.level), c.gold) << "level " << c.level;
}

}  // namespace
